#pragma once
// The multi-line text boxes whose text the program keeps (the document's
// memo, the profiles, the header's comment...). Their text is read and
// written by one pair of routines, lines joined by CR LF: the platform's
// plain text turns every no-break space into a space, which French puts
// before « : ; ! ? » and inside guillemets; here only the line ends change.
// A box copies its selection the same way, and may refuse characters that
// its text cannot keep, wherever they come from (a paste, a drop).
#include <QPlainTextEdit>
#include <QString>

class QMimeData;

// The box's text, lines joined by CR LF, every other character as it is.
QString TexteDeBoite(const QPlainTextEdit *boite);
// Puts texte into the box (CR LF, CR or LF end its lines), every other
// character as it is: TexteDeBoite then gives it back, CR LF for each end.
void MettreDansBoite(QPlainTextEdit *boite, const QString &texte);

class TBoiteTexte : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TBoiteTexte(QWidget *parent = nullptr);

    // Characters that a paste or a drop leaves out (none by default).
    void SetCaracteresRefuses(const QString &refuses) { FRefuses = refuses; }

protected:
    // The selection as TexteDeBoite gives the text.
    QMimeData *createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    QString FRefuses;
};
