/*
 * Each given line is kept whole in its name cell under RoleLigne, and the two cells show the name
 * and the value that NomDeLigne and ValeurDeLigne take from it. Lignes first commits any open
 * editor, then rebuilds one line per row. A row returns its stored line when the value shown still
 * equals that line's value, and name "=" value otherwise. Rows added by AjouterNom have no stored
 * line, so they always come back as name "=" value. Name cells refuse edits, and value editors are
 * held to one line by the delegate.
 */
#include "listevaleurs.h"

#include "framework/documents/proprietesentete.h"
#include "framework/ecran/uneligne.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace {
// Only SetLignes sets this, and only on name cells; rows from AjouterNom leave it empty, and
// Lignes then treats them as new lines.
constexpr int RoleLigne = Qt::UserRole; // the line as it was given

// A value is one entry of the header, on one line of the file: its editor
// holds one line as it is typed or pasted.
class TDelegueValeur : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editeur = QStyledItemDelegate::createEditor(parent, option, index);
        // Only line-edit editors are limited; an editor of any other kind is returned just as the
        // base delegate made it.
        if (auto *ligne = qobject_cast<QLineEdit *>(editeur))
            LimiterAUneLigne(ligne);
        return editeur;
    }
};

QTableWidgetItem *CelluleNom(const QString &nom)
{
    auto *item = new QTableWidgetItem(nom);
    // Without the editable flag, none of the edit triggers set in the constructor can open an
    // editor on a name.
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}
} // namespace

TListeValeurs::TListeValeurs(const QString &titreNoms, const QString &titreValeurs, QWidget *parent)
    : QTableWidget(0, 2, parent)
{
    setHorizontalHeaderLabels({titreNoms, titreValeurs});
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setWordWrap(false);
    setItemDelegate(new TDelegueValeur(this));
}

void TListeValeurs::SetLignes(const QStringList &lignes)
{
    // Dropping to zero rows first discards every old item, so no stale cell is left in the new
    // rows.
    setRowCount(0);
    setRowCount(int(lignes.size()));
    for (int i = 0; i < lignes.size(); ++i) {
        QTableWidgetItem *nom = CelluleNom(NomDeLigne(lignes[i]));
        nom->setData(RoleLigne, lignes[i]);
        setItem(i, 0, nom);
        setItem(i, 1, new QTableWidgetItem(ValeurDeLigne(lignes[i])));
    }
    // The first value becomes current, so typing goes straight into it.
    if (!lignes.isEmpty())
        setCurrentCell(0, 1);
}

QStringList TListeValeurs::Lignes()
{
    // Without this, a value still in its editor would be missing from the result.
    ValiderEdition();
    QStringList lignes;
    for (int i = 0; i < rowCount(); ++i) {
        const QString origine = item(i, 0)->data(RoleLigne).toString();
        const QString valeur = item(i, 1) ? item(i, 1)->text() : QString();
        // A line without "=", such as "x", comes back as "x" while untouched; once its value is
        // typed, or when no line is stored, the row is rebuilt as name "=" value.
        if (!origine.isEmpty() && ValeurDeLigne(origine) == valeur)
            lignes << origine;
        else
            lignes << Nom(i) + QLatin1Char('=') + valeur;
    }
    return lignes;
}

QString TListeValeurs::Nom(int ligne) const
{
    const QTableWidgetItem *n = item(ligne, 0);
    // A row with no name item gives the empty text.
    return n ? n->text() : QString();
}

void TListeValeurs::AjouterNom(const QString &nom)
{
    const int i = rowCount();
    insertRow(i);
    setItem(i, 0, CelluleNom(nom));
    setItem(i, 1, new QTableWidgetItem);
    setCurrentCell(i, 1);
}

void TListeValeurs::ValiderEdition()
{
    // Leaving the current cell commits its editor.
    const QModelIndex courant = currentIndex();
    // The same index is set back so the same cell stays current once its editor is committed.
    setCurrentIndex(QModelIndex());
    setCurrentIndex(courant);
}
