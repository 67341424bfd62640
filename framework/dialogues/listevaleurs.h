#pragma once
// A value-list editor: lines name "=" value shown as a two-column grid under
// a title row. The user edits the values in place; names come and go only
// through the owner's commands. A line the user did not touch comes back
// exactly as it was given (a line without "=" keeps having none).
#include <QStringList>
#include <QTableWidget>

class TListeValeurs : public QTableWidget
{
    Q_OBJECT
public:
    TListeValeurs(const QString &titreNoms, const QString &titreValeurs, QWidget *parent = nullptr);

    void SetLignes(const QStringList &lignes);
    // The lines in their order; a value being typed counts.
    QStringList Lignes();
    QString Nom(int ligne) const;
    // Appends the line nom "=" (an empty value) and makes its value current.
    void AjouterNom(const QString &nom);
    // Ends an edit in progress, keeping what was typed.
    void ValiderEdition();
};
