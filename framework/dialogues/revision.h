#pragma once
// The revision box, the program's "about" window: the revision of the running
// program, a free text about it, OK, and the check box "ne plus afficher cette
// fenêtre au démarrage". The revision for which the box was ticked is the
// setting "InfoVersNoAff" of the form key "FinfoRev"; it is written only when
// the box is ticked, so an earlier value stays otherwise.
//
// One box for the whole run:
//   CreerFinfoRev(fenetrePrincipale);        // at start-up
//   FinfoRev()->setWindowTitle(QStringLiteral("Talmir"));
//   FinfoRev()->DefinirTexte(notesDeRevision);
//   FinfoRev()->InitialShow();               // shows it only when asked at the load
//   ... FinfoRev()->executer();              // Aide > A propos...
//   LibererFinfoRev(true);                   // at exit: stores the setting, frees the box
#include <QDialog>
#include <QString>
#include <QStringList>

#include <cstdint>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class TWinRegFiche;

class TFinfoRev : public QDialog
{
    Q_OBJECT
public:
    ~TFinfoRev() override;

    // The revision text of the running program (InfoRevision), computed once.
    static const QString &NumRevision();

    // Recorded for the caller; nothing in the box shows them.
    void Init(int32_t CodeProduit, const QString &VersionF);
    void Init(int32_t CodeProduit, int32_t VersionF);
    int32_t CodeProduit() const { return FCodeProduit; }
    const QString &VersionF() const { return FversionF; }

    // The free text about the program.
    void DefinirTexte(const QString &texte);

    // Shows the box modally with the revision, until OK or close.
    void executer();
    // The check box "ne plus afficher ..." is ticked.
    bool NoAffInfo() const;
    // Shows the box when the settings load asked for it and the box is not
    // ticked; then asks no more.
    void InitialShow();
    bool Initial() const { return initial; }

    // Settings load: the box is ticked when "InfoVersNoAff" is the running
    // revision; the box is then to be shown at start-up (InitialShow).
    void WRChargeReg();
    // Settings store: when ticked, "InfoVersNoAff" := the running revision;
    // otherwise nothing is written.
    void WRRangeReg();
    // The same as WRChargeReg, reading "InfoVersNoAff" from Name=Value lines.
    void Demarrage(const QStringList &SL);

    TWinRegFiche &Reglages() { return *WR; }

private:
    explicit TFinfoRev(QWidget *parent);
    friend void CreerFinfoRev(QWidget *);
    void Cocher(const QString &versionNonAffichee);

    QLabel *LbRev;
    QPlainTextEdit *MemoRev;
    QCheckBox *CkBxNoAffi;
    TWinRegFiche *WR;
    int32_t FCodeProduit = 0;
    QString FversionF;
    bool initial = false;
};

// The box, or none before CreerFinfoRev and after LibererFinfoRev.
TFinfoRev *FinfoRev();
// Creates the box (when there is none). The check box shows what the
// settings hold for the running revision; the box is not asked to show
// itself at start-up.
void CreerFinfoRev(QWidget *parent = nullptr);
// Frees the box when it exists; with ranger, its settings are stored first.
void LibererFinfoRev(bool ranger);
