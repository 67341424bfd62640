#pragma once
// The dialog "Propriétés du fichier": the comment and the user properties
// (name = value) of a document's header, and a table of internal names that
// is a program setting (the value "HeaderData" of the form key "FPropEdit",
// with the dialog's placement), stored whether the dialog is confirmed or not.
//
// One dialog for the whole run, kept hidden between uses:
//   CreerFPropEdit(fenetrePrincipale);          // at start-up (else at first use)
//   EditerProprietes(document.Entete(), QString(), fenetrePrincipale);
//   LibererFPropEdit();                         // before the application ends
#include <QDialog>
#include <QString>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TFileHeader;
class TListeValeurs;
class TWinRegFiche;

// Runs the dialog on the header fh, modal over parent (the parent given when
// the dialog was created is kept); texte is shown on the page "Divers". Only
// OK after a change of a property or of the comment writes to fh: its entries
// become the properties in their order, then the comment entry; OK with
// nothing changed leaves fh untouched. Returns true when OK changed the
// entries; the header counts in the document's modified state.
bool EditerProprietes(TFileHeader &fh, const QString &texte, QWidget *parent = nullptr);

// Creates the one dialog when it does not exist yet and restores its
// placement and internal names from the settings.
void CreerFPropEdit(QWidget *parent = nullptr);
// Frees the dialog (nothing is stored: every closing already stored it).
void LibererFPropEdit();

class TFPropEdit : public QDialog
{
    Q_OBJECT
public:
    ~TFPropEdit() override;

    // The dialog, or none before CreerFPropEdit.
    static TFPropEdit *Instance();

protected:
    void accept() override;

private:
    explicit TFPropEdit(QWidget *parent);
    friend void CreerFPropEdit(QWidget *);
    friend bool EditerProprietes(TFileHeader &, const QString &, QWidget *);

    // The list of the current page (properties or internal names), none on the others.
    TListeValeurs *ListeCourante() const;
    void PCChange();
    void BtAjouterClick();
    void BtSupprimerClick();
    void WRChargeReg();
    void WRRangeReg();

    QTabWidget *PC;
    QPlainTextEdit *MmComm;
    TListeValeurs *VLEprop;
    TListeValeurs *VLEnomsint;
    QPlainTextEdit *MmDivers;
    QPushButton *BtAjouter;
    QPushButton *BtSupprimer;
    QPushButton *BBok;
    QPushButton *BBann;
    TWinRegFiche *WR;
};
