#pragma once
// The bound memo: a multi-line text that a data-binding panel
// (framework/saisie/datacontrol.h) fills and reads back through its relay
// (framework/saisie/relais.h). Line breaks come out as CR LF. Several objects whose
// texts differ show the mixed state: empty, red, read-only when
// RefuserSaisieMult is set. The application displays with AfficherValeur,
// reads with LireValeur and changes it by program with TypeText (recorded at
// once); reading or writing its text directly raises an exception.
#include "framework/ecran/boitetexte.h"
#include "framework/saisie/controlelie.h"

#include <QString>

class TdcMemo : public TBoiteTexte, public TControleLie
{
    Q_OBJECT

public:
    explicit TdcMemo(QWidget *parent = nullptr);
    ~TdcMemo() override;

    void AfficherValeur(const QString &valeur);
    // valeur becomes the memo's text, unless the memo gives nothing (mixed
    // and untouched); during an undo, the recorded value.
    void LireValeur(QString &valeur);
    // Replaces the text by program, then has the panel record it (at once,
    // or with the other changes of a DebutModifParBouton bracket).
    void TypeText(const QString &texte);
    // The text as the memo shows it, lines joined by CR LF (TexteDeBoite).
    QString TexteMemo() const;

    // The text belongs to the panel: reading or writing it raises Exception.
    [[noreturn]] QString Text() const;
    [[noreturn]] void SetText(const QString &texte);
    [[noreturn]] QString Lines() const;
    [[noreturn]] QString toPlainText() const;
    [[noreturn]] void setPlainText(const QString &texte);

protected:
    void insertFromMimeData(const QMimeData *source) override;

private:
    [[noreturn]] void AccesInterdit() const;

    QString FTexteMontre; // the text as the memo gave it back right after a display
};
