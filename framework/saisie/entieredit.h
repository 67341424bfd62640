#pragma once
// The integer edit: an edit box for a whole number between two limits. Only
// digits and signs can be typed; the editing keys (Enter, Backspace, Delete)
// work as in any edit. Leaving the field with a text that is refused tells
// the user and puts the focus back into it.
#include <QLineEdit>
#include <QString>

#include <cstdint>

// Reads the leading whole number of texte (trimmed; empty reads as 0) and
// checks it against the limits (none when both are 0). Accepted: valeur is
// the number and texteFormate the number in the pattern frmt.
bool ValiderTexteEntier(const QString &texte, int32_t valMin, int32_t valMax, const QString &frmt, int32_t &valeur,
                        QString &texteFormate);
// "valeur non entière ou hors limites (<min ou >max)", the limits in frmt.
QString MessageEntierRefuse(int32_t valMin, int32_t valMax, const QString &frmt);

class TLongintEdit : public QLineEdit
{
    Q_OBJECT

public:
    // A new edit shows "0".
    explicit TLongintEdit(QWidget *parent = nullptr);

    // True when there are no limits, else ValMin <= li <= ValMax.
    bool Check(int32_t li) const;
    // Validates the text: accepted, it is written back in the pattern and
    // becomes the value; refused, it stays and the user is told (MsgErreur).
    bool ValOK();
    // Whether the text starts with a whole number within the limits; writes
    // nothing back and tells nothing.
    bool CheckOK() const;
    // The value, after validating the text (unchanged when it is refused).
    int32_t Valeur();
    // Within the limits: the value and its text; otherwise nothing.
    void SetValeur(int32_t v);

    int32_t ValMin() const { return FValMin; }
    int32_t ValMax() const { return FValMax; }
    void SetValMin(int32_t v) { FValMin = v; }
    void SetValMax(int32_t v) { FValMax = v; }
    // The pattern of the text, "%d" by default.
    QString ChnFrmt() const { return FChnFrmt; }
    void SetChnFrmt(const QString &f) { FChnFrmt = f; }
    // Show a message when the text is refused (the default).
    bool MsgErreur() const { return FMsgErreur; }
    void SetMsgErreur(bool m) { FMsgErreur = m; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int32_t FValeur = 0;
    int32_t FValMin = 0;
    int32_t FValMax = 0;
    QString FChnFrmt = QStringLiteral("%d");
    bool FMsgErreur = true;
    bool FValidationEnCours = false;
};
