#pragma once
// The list-selection dialog: a small modal dialog that shows a list of texts
// and gives back the one the user picks. Its size and position are kept in
// the settings under the form key "FSelListe".
//
// Entry routine (the dialog cannot be created otherwise):
//   int idx = -1;
//   QString choisi = SelectionnerDansListe(idx, noms.join(CRLF), QStringLiteral("choisir l'imprimante"), this);
#include <QDialog>
#include <QString>

class QListWidget;
class QPushButton;
class TWinRegFiche;

// Shows items (one entry per line, CR LF separated) in a dialog titled
// caption ("Sélectionner un répertoire" when caption is empty), modal over
// parent. Returns the chosen entry; the empty text when the user cancelled
// or confirmed without choosing. On OK idx receives the index of the chosen
// entry (from 0), -1 when none was chosen; on Cancel it keeps its value.
QString SelectionnerDansListe(int &idx, const QString &items, const QString &caption, QWidget *parent = nullptr);

class TFSelListe : public QDialog
{
    Q_OBJECT
public:
    ~TFSelListe() override;

private:
    explicit TFSelListe(QWidget *parent);
    friend QString SelectionnerDansListe(int &, const QString &, const QString &, QWidget *);

    QListWidget *LBx;
    QPushButton *BBok;
    QPushButton *BBann;
    TWinRegFiche *WR;
};
