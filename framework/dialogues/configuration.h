#pragma once
// The configuration dialog: a list of typed parameters (headings, folders,
// files, yes/no, integers, texts, colours, a name from a list) whose values
// the user changes one by one, each with an editor suited to its type. The
// description and the values are field lists of framework/dialogues/parametresconfig.h.
// The width of the label column and the dialog's placement are kept in the
// settings under the form key "FConfig" ("Sep", "WinLTWH").
//
// Entry routine (the dialog cannot be created otherwise):
//   QString valeurs = dossier;
//   if (Configurer(QStringLiteral("Configuration Talmir"),
//                  LigneParamConfig(TypeConfig::Dossier, QStringLiteral("dossier par défaut")), valeurs, this))
//       dossier = ValeurConfig(valeurs, 0);
#include "framework/dialogues/parametresconfig.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TWinRegFiche;

// Shows the dialog titled titre, modal over parent, one line per line of the
// description, starting from valeurs. True when closed with OK: valeurs then
// holds the edited values. False otherwise, valeurs unchanged even after edits.
bool Configurer(const QString &titre, const QString &description, QString &valeurs, QWidget *parent = nullptr);

// The names offered by "Rechercher ..." on a list line (type '8'): the
// system's printers unless another source is given (an empty function puts
// the printers back).
void DefinirSourceListeConfig(std::function<QStringList()> source);

// What the "Aide" button opens (the help page of the settings, typically).
// Without it the button is disabled.
void DefinirAideConfiguration(std::function<void()> aide);

class TFConfig : public QDialog
{
    Q_OBJECT
public:
    ~TFConfig() override;

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    explicit TFConfig(QWidget *parent);
    friend bool Configurer(const QString &, const QString &, QString &, QWidget *);

    void Charger(const QString &description, const QString &valeurs);
    // Widens the label column to its longest label.
    void ElargirLibelles();
    int LigneChoisie() const;
    void MajBoutons();
    // Edits the current line; recherche: "Rechercher ..." (the type's own search dialog).
    void Editer(bool recherche);
    // Gives a new value v, or false when the editor was cancelled or refused.
    bool EditerValeur(const ParamConfig &p, bool recherche, QString &v);
    void AfficherLigne(int i);
    void WRChargeReg();
    void WRRangeReg();

    QTreeWidget *LbParams;
    QPushButton *BtModifier;
    QPushButton *BtRechercher;
    QPushButton *BBok;
    QPushButton *BBann;
    QPushButton *BBaide;
    TWinRegFiche *WR;
    QList<ParamConfig> SLprms;
    QString valtxt;
};
