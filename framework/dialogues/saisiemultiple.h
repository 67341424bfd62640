#pragma once
// The multi-field input dialog: one row per question (a label and an edit),
// a title line, OK and Cancel. The questions are one text separated by "$"
// (an empty question ends the list); the options are one group of letters per
// question, also separated by "$" ("K" trims the answer's blanks at both
// ends, "V" accepts an empty answer); the answers travel joined by the
// caller's separator, pre-filling the rows on entry. Enter moves to the next
// row; in the last row it answers the dialog, as OK does.
//
// There is no limit on the number of rows: the dialog grows to show them all,
// and beyond the height of the screen its rows scroll.
#include <QDialog>
#include <QList>
#include <QString>

#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QWidget;
class TFiltreEntree;
class TWinRegFiche;

// Values of the numeric form of the dialog: one per row, at most 10 rows.
using TFSMresult = std::array<double, 10>;

class TFSaisieM : public QDialog
{
    Q_OBJECT

public:
    // The height of a row and the height inside the dialog it never goes below.
    static constexpr int HauteurLigne = 24;
    static constexpr int HauteurMini = 86;
    // The numeric form keeps to ten rows (its values are an array of ten).
    static constexpr int MaxLignesNumeriques = 10;

    explicit TFSaisieM(QWidget *parent = nullptr);
    ~TFSaisieM() override;

    // The text form. False when there is no question or the dialog was not
    // closed with OK (data is then left as it was); true with data the
    // answers joined by sep.
    bool executer(const QString &Cap, const QString &Tit, const QString &Txts, const QString &ctrl, QString &data,
                  const QString &sep);

    // The numeric form: questions separated by "$" (a last one without "$"
    // counts), at most ten; Valrs[i] pre-fills row i + 1 with ndec[i]
    // decimals when that character is a digit other than 0, else none; the
    // minima and maxima are the space-separated numbers of LimsI and LimsS
    // (an unreadable one counts as 0). On OK Valrs receives the values.
    bool executer(const QString &Cap, const QString &Tit, const QString &Txts, const QString &LimsI,
                  const QString &LimsS, const QString &ndec, TFSMresult &Valrs);

    // The parts, for the callers' checks and the tests.
    QLabel *LTit = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QList<QLabel *> Labs;
    QList<QLineEdit *> Edits;
    QScrollArea *Defilement = nullptr;
    TWinRegFiche *WR = nullptr;

protected:
    void done(int resultat) override;
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    QWidget *m_lignes = nullptr;
    TFiltreEntree *m_entree = nullptr;
    QString m_ctrl;
    // Numeric form: the limits and the last valid value of each row.
    bool m_numerique = false;
    bool m_verification = false;
    TFSMresult m_vals{}, m_minis{}, m_maxis{};

    void ajouterLigne(const QString &question, const QString &reponse, int largeurEdit);
    void disposer();
    void viderLignes();
    bool reponsesAcceptees();
    bool verifierNombre(int ligne);
};

// Creates the dialog, restores its last placement from the settings in
// memory, runs the text form of executer, stores the placement back and
// frees the dialog; the result is executer's.
bool SaisieMultiple(const QString &Cap, const QString &Tit, const QString &Txts, const QString &ctrl, QString &data,
                    const QString &sep);
