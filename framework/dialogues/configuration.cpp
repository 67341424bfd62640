/*
 * Builds and runs the configuration dialog. Configurer creates a TFConfig and loads its stored
 * placement. Charger then parses the description into SLprms and adds one tree line per parameter,
 * so line i always matches SLprms[i]. Each edit goes through Editer: it reads the line's value
 * from valtxt, lets EditerValeur choose an editor by type, and writes the result back into valtxt
 * before redrawing the line. valtxt is the dialog's only copy of the values and reaches the caller
 * only on OK. The printer-list source and the help action are process-wide function objects set
 * beforehand.
 */
#include "configuration.h"

#include "framework/dialogues/selectionliste.h"
#include "framework/ecran/messages.h"
#include "framework/ecran/placement.h"
#include "framework/ecran/polices.h"
#include "framework/ecran/uneligne.h"

#include "utility/listechamps.h"
#include "utility/systeme.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

namespace {

// Both columns of every line carry the parameter's type under this role, so the delegate can
// choose how to draw each cell.
constexpr int RoleType = Qt::UserRole;
// Lower bound for the label column, both in the header and when a stored width is loaded.
constexpr int LargeurMinLibelles = 50;
constexpr int RetraitLibelle = 10;

std::function<QStringList()> &sourceListe()
{
    // Empty until DefinirSourceListeConfig sets it; a function-local static exists before any
    // first use.
    static std::function<QStringList()> f;
    return f;
}

std::function<void()> &aideConfiguration()
{
    static std::function<void()> f;
    return f;
}

QStringList NomsImprimantes()
{
    // An empty source falls back to the system's printers.
    return sourceListe() ? sourceListe()() : QPrinterInfo::availablePrinterNames();
}

// An empty value is the current folder, as a relative one is taken from it.
QString CheminAbsolu(const QString &v)
{
    // For example "" gives the current folder, and "notes" gives the current folder followed by
    // /notes.
    return v.isEmpty() ? RepertoireCourant() : QFileInfo(v).absoluteFilePath();
}

// The lines drawn as the list has always drawn them: the label in the first
// column (headings at the left edge, the others 10 pixels further right),
// the value in the second, a colour as a filled rectangle.
class DelegueParametres : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o = option;
        // The cell's text is saved and cleared so the style draws only the background and
        // selection; the text or colour is then drawn by hand.
        initStyleOption(&o, index);
        const QString texte = o.text;
        const QChar type = index.data(RoleType).toChar();
        o.text.clear();
        QStyle *style = o.widget ? o.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);

        p->save();
        // The clip keeps long text or the colour box inside its own cell.
        p->setClipRect(o.rect);
        const bool choisie = o.state.testFlag(QStyle::State_Selected);
        p->setPen(o.palette.color(choisie ? QPalette::HighlightedText : QPalette::Text));
        if (index.column() == 1 && type == TypeConfig::Couleur) {
            // The colour comes from the raw value stored under UserRole + 1, not from the shown
            // text.
            p->setBrush(CouleurDeValeur(index.data(Qt::UserRole + 1).toString()));
            p->drawRect(o.rect.adjusted(2, 2, -3, -3));
        } else {
            QRect r = o.rect.adjusted(2, 0, -2, 0);
            if (index.column() == 0 && type != TypeConfig::Titre)
                r.setLeft(r.left() + RetraitLibelle);
            p->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, texte);
        }
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // At least 18 pixels, or the font's height plus 4: a font 16 pixels high gives 20.
        s.setHeight(std::max(18, option.fontMetrics.height() + 4));
        return s;
    }
};

// The width a label needs in the first column, as the list draws it: 2
// pixels on each side and the indent of all but the headings, with a few
// pixels more so that the text does not touch the column's edge.
int LargeurLibelle(const QFontMetrics &fm, const ParamConfig &p)
{
    // For a label 60 pixels wide: 70 for a heading, 80 for any other line.
    return fm.horizontalAdvance(p.libelle) + 10 + (p.type == TypeConfig::Titre ? 0 : RetraitLibelle);
}

QPushButton *Bouton(const QString &texte, const QString &nom, QWidget *parent)
{
    auto *b = new QPushButton(texte, parent);
    b->setObjectName(nom);
    b->setMinimumSize(75, 25);
    return b;
}

} // namespace

void DefinirSourceListeConfig(std::function<QStringList()> source)
{
    sourceListe() = std::move(source);
}

void DefinirAideConfiguration(std::function<void()> aide)
{
    aideConfiguration() = std::move(aide);
}

TFConfig::TFConfig(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FConfig"));
    setWindowTitle(QStringLiteral("Configuration"));
    setFont(PolicePixels(QStringLiteral("Arial"), 12));
    resize(399, 272);

    auto *PnFen = new QVBoxLayout(this);
    PnFen->setContentsMargins(0, 0, 0, 0);
    PnFen->setSpacing(0);
    LbParams = new QTreeWidget(this);
    LbParams->setObjectName(QStringLiteral("LbParams"));
    LbParams->setColumnCount(2);
    LbParams->setHeaderLabels({QStringLiteral("paramètre"), QString()});
    LbParams->setRootIsDecorated(false);
    LbParams->setUniformRowHeights(true);
    LbParams->setSelectionMode(QAbstractItemView::SingleSelection);
    // Values are never edited in place; every change goes through Editer's dialogs.
    LbParams->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LbParams->setItemDelegate(new DelegueParametres(LbParams));
    QHeaderView *HC = LbParams->header();
    HC->setObjectName(QStringLiteral("HC"));
    HC->setMinimumSectionSize(LargeurMinLibelles);
    // The value column takes whatever width is left, so only the label column's width is worth
    // storing.
    HC->setStretchLastSection(true);
    HC->setSectionsMovable(false);
    HC->resizeSection(0, 80);
    PnFen->addWidget(LbParams, 1);

    auto *PnBtns = new QHBoxLayout;
    PnBtns->setContentsMargins(4, 4, 4, 4);
    BtModifier = Bouton(QStringLiteral("Modifier ..."), QStringLiteral("BtModifier"), this);
    BtRechercher = Bouton(QStringLiteral("Rechercher ..."), QStringLiteral("BtRechercher"), this);
    PnBtns->addWidget(BtModifier);
    PnBtns->addWidget(BtRechercher);
    PnBtns->addStretch(1);
    BBok = Bouton(QStringLiteral("OK"), QStringLiteral("BBok"), this);
    BBok->setDefault(true);
    BBann = Bouton(QStringLiteral("Annuler"), QStringLiteral("BBann"), this);
    BBaide = Bouton(QStringLiteral("Aide"), QStringLiteral("BBaide"), this);
    // Read once at construction: a help action set after the dialog is built does not enable the
    // button.
    BBaide->setEnabled(bool(aideConfiguration()));
    for (QPushButton *b : {BBok, BBann, BBaide})
        PnBtns->addWidget(b);
    PnFen->addLayout(PnBtns);

    connect(BBok, &QPushButton::clicked, this, &QDialog::accept);
    connect(BBann, &QPushButton::clicked, this, &QDialog::reject);
    connect(BBaide, &QPushButton::clicked, this, [] {
        // The hook is tested again at the click in case it was emptied meanwhile.
        if (aideConfiguration())
            aideConfiguration()();
    });
    connect(BtModifier, &QPushButton::clicked, this, [this] { Editer(false); });
    connect(BtRechercher, &QPushButton::clicked, this, [this] { Editer(true); });
    // Each selection change re-enables or disables Modifier and Rechercher.
    connect(LbParams, &QTreeWidget::itemSelectionChanged, this, [this] { MajBoutons(); });
    connect(LbParams, &QTreeWidget::itemDoubleClicked, this, [this] { Editer(false); });

    WR = new TWinRegFiche(this);
    WR->PixelsPerInchDsgn = 120;
    // The load and store callbacks reach this dialog's list, so the dialog must outlive any call
    // through WR.
    WR->OnChargeReg = [this] { WRChargeReg(); };
    WR->OnRangeReg = [this] { WRRangeReg(); };
}

TFConfig::~TFConfig()
{
    delete WR;
}

void TFConfig::WRChargeReg()
{
    // A missing "Sep" reads as 0 and a stored 30 is raised to 50, so the column is never narrower
    // than LargeurMinLibelles.
    LbParams->header()->resizeSection(0, std::max(LargeurMinLibelles, WR->GetLong(QStringLiteral("Sep"), 0)));
}

void TFConfig::WRRangeReg()
{
    WR->PutLong(QStringLiteral("Sep"), LbParams->header()->sectionSize(0));
}

void TFConfig::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double-click elsewhere on the dialog edits the selected line too; Editer does nothing when
    // no line is selected.
    Editer(false);
    event->accept();
}

void TFConfig::Charger(const QString &description, const QString &valeurs)
{
    SLprms = LireDescriptionConfig(description);
    valtxt = valeurs;
    // The tree is cleared and rebuilt in SLprms order, so row i and SLprms[i] describe the same
    // parameter.
    LbParams->clear();
    for (int i = 0; i < SLprms.size(); ++i) {
        auto *item = new QTreeWidgetItem(LbParams);
        item->setText(0, SLprms[i].libelle);
        item->setData(0, RoleType, SLprms[i].type);
        item->setData(1, RoleType, SLprms[i].type);
        AfficherLigne(i);
    }
    // The widths are taken once every label exists. MajBoutons then disables both buttons, since
    // the rebuilt list has no selection.
    ElargirLibelles();
    MajBoutons();
}

void TFConfig::ElargirLibelles()
{
    // Never narrower than its longest label and its heading: a first use (or
    // a width stored narrower) would cut them. A wider stored width stays.
    QHeaderView *HC = LbParams->header();
    // Starts from the header's own need, so the heading "paramètre" is never cut.
    int largeur = HC->sectionSizeHint(0);
    const QFontMetrics fm(LbParams->font());
    for (const ParamConfig &p : std::as_const(SLprms))
        largeur = std::max(largeur, LargeurLibelle(fm, p));
    // Only ever widens, so a wider width loaded from the settings stays.
    if (HC->sectionSize(0) < largeur)
        HC->resizeSection(0, largeur);
}

void TFConfig::AfficherLigne(int i)
{
    QTreeWidgetItem *item = LbParams->topLevelItem(i);
    // A row index with no line does nothing.
    if (item == nullptr)
        return;
    const QString v = ValeurConfig(valtxt, i);
    item->setText(1, TexteValeurAffiche(SLprms[i].type, v));
    // The raw value is kept beside the shown text so the delegate can paint a colour from it.
    item->setData(1, Qt::UserRole + 1, v);
}

int TFConfig::LigneChoisie() const
{
    // The current line counts only once the user has picked it: the list
    // opens with none.
    const QList<QTreeWidgetItem *> choix = LbParams->selectedItems();
    // With single selection there is at most one item; its top-level index is the parameter's
    // index.
    return choix.isEmpty() ? -1 : LbParams->indexOfTopLevelItem(choix.constFirst());
}

void TFConfig::MajBoutons()
{
    const int i = LigneChoisie();
    BtModifier->setEnabled(i >= 0);
    // The && guards the SLprms read when no line is selected.
    BtRechercher->setEnabled(i >= 0 && TypeAvecRecherche(SLprms[i].type));
}

void TFConfig::Editer(bool recherche)
{
    const int i = LigneChoisie();
    // Also guards a selection with no matching parameter.
    if (i < 0 || i >= SLprms.size())
        return;
    // valtxt changes only after an editor returned a value. An exception is shown as a message and
    // leaves the line as it was.
    try {
        QString v = ValeurConfig(valtxt, i);
        if (EditerValeur(SLprms[i], recherche, v)) {
            valtxt = RemplacerValeurConfig(valtxt, i, v);
            AfficherLigne(i);
        }
    } catch (const std::exception &e) {
        AfficherMessageCentre(QString::fromUtf8(e.what()));
    }
    LbParams->viewport()->update();
}

bool TFConfig::EditerValeur(const ParamConfig &p, bool recherche, QString &v)
{
    // TypeEdition picks the editor from the parameter type and the search flag, so Modifier and
    // Rechercher on one line may open different editors.
    const QChar type = TypeEdition(p.type, recherche);
    if (type == TypeConfig::Texte || type == TypeConfig::Entier) {
        // The values are one list, parted by a control character: a value
        // holds one line and none of them.
        const std::optional<QString> saisie = DemanderUneLigne(this, QStringLiteral("Configurer"), p.libelle, v);
        if (!saisie)
            return false;
        if (type == TypeConfig::Texte) {
            v = *saisie;
            return true;
        }
        // After a failed read the message quotes the trimmed input and v ("vide" when empty).
        // Returning false leaves valtxt untouched.
        if (LireSaisieEntier(*saisie, v))
            return true;
        AfficherMessageCentre(QStringLiteral("« ") + saisie->trimmed() +
                              QStringLiteral(" » n'est pas un nombre entier : la valeur reste ") +
                              (v.isEmpty() ? QStringLiteral("vide") : v));
        return false;
    }
    if (type == TypeConfig::OuiNon) {
        QMessageBox question(QMessageBox::Question, QGuiApplication::applicationDisplayName(), p.libelle + " ?",
                             QMessageBox::Yes | QMessageBox::No, this);
        // Yes gives "T" and any other answer gives "F", so this editor always returns true and a
        // closed box also stores "F".
        v = question.exec() == QMessageBox::Yes ? QStringLiteral("T") : QStringLiteral("F");
        return true;
    }
    if (type == TypeConfig::Couleur) {
        QColorDialog dialogue(CouleurDeValeur(v), this);
        if (dialogue.exec() != QDialog::Accepted)
            return false;
        v = ValeurDeCouleur(dialogue.selectedColor());
        return true;
    }
    if (type == TypeConfig::Dossier) {
        QFileDialog dialogue(this, p.libelle, CheminAbsolu(v));
        dialogue.setFileMode(QFileDialog::Directory);
        dialogue.setOption(QFileDialog::ShowDirsOnly);
        if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
            return false;
        // The folder's path is put in the form NormaliserRepertoire gives before it is stored.
        v = NormaliserRepertoire(dialogue.selectedFiles().constFirst());
        return true;
    }
    if (type == TypeConfig::Fichier || type == TypeConfig::NomFichier) {
        const QFileInfo actuel(CheminAbsolu(v));
        // With no value the dialog opens on the current folder. Otherwise it opens on the file's
        // folder, with the file preselected below.
        QFileDialog dialogue(this, p.libelle, v.isEmpty() ? actuel.absoluteFilePath() : actuel.absolutePath());
        dialogue.setFileMode(QFileDialog::ExistingFile);
        QString extension = p.extension;
        if (extension.startsWith(QLatin1Char('.')))
            extension.remove(0, 1);
        dialogue.setDefaultSuffix(extension);
        const QString filtre = FiltreQt(p.filtre);
        if (!filtre.isEmpty())
            dialogue.setNameFilter(filtre);
        if (!v.isEmpty())
            dialogue.selectFile(actuel.fileName());
        if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
            return false;
        const QFileInfo choisi(dialogue.selectedFiles().constFirst());
        // Choosing /home/a/b.txt stores "/home/a/b.txt" for Fichier but only "b.txt" for
        // NomFichier.
        v = type == TypeConfig::Fichier ? choisi.absoluteFilePath() : choisi.fileName();
        return true;
    }
    if (type == TypeConfig::Liste) {
        int idx = -1;
        const QString nom =
            SelectionnerDansListe(idx, NomsImprimantes().join(CRLF), QStringLiteral("choisir l'imprimante"), this);
        if (nom.isEmpty())
            return false;
        v = nom;
        return true;
    }
    return false; // a heading, or a type this dialog does not know
}

bool Configurer(const QString &titre, const QString &description, QString &valeurs, QWidget *parent)
{
    std::unique_ptr<TFConfig> dlg(new TFConfig(parent));
    // The placement is loaded before the title and lines are set.
    dlg->WR->ChargeFenReg(QString());
    // The placement and the column width are stored however the dialog ends.
    struct Ranger
    {
        TFConfig *d;
        ~Ranger() { d->WR->RangeFenReg(); }
    } ranger{dlg.get()};
    dlg->setWindowTitle(titre);
    dlg->Charger(description, valeurs);
    if (dlg->exec() != QDialog::Accepted)
        return false;
    // The edited values are copied out only on OK.
    valeurs = dlg->valtxt;
    return true;
}
