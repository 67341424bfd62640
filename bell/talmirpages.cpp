// The three pages of the bell form and their controls: captions, field
// settings, sizes and the order of the Tab key. Laid out with Qt layouts, so
// that another font or screen scale never clips a caption.
#include "bell/talmir.h"

#include "bell/entrees.h"
#include "bell/notecalcul.h"
#include "framework/saisie/dcgenedit.h"
#include "framework/saisie/dcmemo.h"
#include "framework/sorties/frmpbx.h"
#include "framework/sorties/vuepageweb.h"
#include "utility/listechamps.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Every numeric field has this fixed size, and HauteurChamp also sets the grid's row gap, so rows
// stand 25 pixels apart (23 + 2).
constexpr int LargeurChamp = 104;
constexpr int HauteurChamp = 23;
// Height of the outer profile's caption band and of the button band under each profile.
constexpr int HauteurBandeau = 25;
constexpr int LargeurBoutonProfil = 150;

// The form's font, set in pixels rather than points; CreerPages gives it to the whole form, and
// the profile memos replace it with PoliceProfil.
QFont PoliceFiche()
{
    QFont police(QStringLiteral("Arial"));
    police.setPixelSize(12);
    return police;
}

// A fixed-pitch font, so the radius and level columns typed into a profile line up; the TypeWriter
// hint lets Qt match another monospace font when Courier New is absent.
QFont PoliceProfil()
{
    QFont police(QStringLiteral("Courier New"));
    police.setStyleHint(QFont::TypeWriter);
    police.setPixelSize(12);
    return police;
}

// A band of fixed height holding a row of widgets.
QWidget *Bandeau(QWidget *parent, const QString &nom, int hauteur)
{
    auto *w = new QWidget(parent);
    w->setObjectName(nom);
    w->setFixedHeight(hauteur);
    return w;
}

// Plain text, so a caption holding '<' or '&' is never read as rich text.
QLabel *Libelle(const QString &texte, QWidget *parent)
{
    auto *l = new QLabel(texte, parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// One numeric field of the data page: a real, never below 0, in the display
// pattern given; several calculations may be edited together in it.
TdcGenEdit *ChampReel(QWidget *parent, const char *nom, const char *urText, const QString &motif)
{
    auto *e = new TdcGenEdit(parent);
    e->setObjectName(QString::fromLatin1(nom));
    e->SetGE_TypeVal(TTypeVal::_double);
    // A factor of 1 shows the value as stored; the minimum is handed over as text, and red marks a
    // refused entry.
    e->SetGE_CoefAff(1.0);
    e->SetGE_ChnFrmt(motif);
    e->SetGE_ValMin(QStringLiteral("0"));
    e->SetGE_ColorOK(QColor());
    e->SetGE_ColorErr(QColor(0xFF, 0x00, 0x00));
    e->SetGE_FltrUpLo(ulUPcase);
    e->SetURtext(QString::fromUtf8(urText));
    e->SetRefuserSaisieMult(false);
    // The fixed size keeps all six fields the same width in column 1 of the grid.
    e->setFixedSize(LargeurChamp, HauteurChamp);
    return e;
}

// No wrapping and scroll bars always shown keep one point per line and a width that does not
// change as lines grow; setTabChangesFocus makes Tab leave the memo along the order set in
// CreerPages instead of typing a tab character.
TdcMemo *MemoProfil(QWidget *parent, const char *nom, const char *urText)
{
    auto *m = new TdcMemo(parent);
    m->setObjectName(QString::fromLatin1(nom));
    m->SetURtext(QString::fromUtf8(urText));
    m->SetRefuserSaisieMult(false);
    m->setFont(PoliceProfil());
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m->setTabChangesFocus(true);
    return m;
}

// The paste and copy buttons under a profile: clicked, never reached by Tab.
QPushButton *BoutonProfil(QWidget *parent, const char *nom, const QString &texte)
{
    auto *b = new QPushButton(texte, parent);
    b->setObjectName(QString::fromLatin1(nom));
    // Both buttons of a band share this width whatever their caption.
    b->setFixedWidth(LargeurBoutonProfil);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// One profile's column: a caption band of the height given, filled by
// remplirInfo, the profile's memo, then a band with its paste and copy
// buttons. cote ("Ext", "Int") ends the names of the column's children.
struct ColonneProfil
{
    QWidget *panneau;
    TdcMemo *memo;
    QPushButton *coller;
    QPushButton *copier;
};

// Children are named from cote, so "Ext" gives PnProfilExt, MmGeomExt, BtCollerExt and
// BtCopierExt. Only the memo has stretch 1: the two bands keep their fixed heights and the memo
// takes the column's spare height. The caller still has to add panneau to its splitter.
template <typename RemplirInfo>
ColonneProfil CreerColonneProfil(QWidget *parent, const char *cote, const char *nomInfo, int hauteurInfo,
                                 RemplirInfo remplirInfo, const char *urText)
{
    // Names are built as byte strings and read as Latin-1; the temporary from "MmGeom" + c lives
    // until MemoProfil returns, and fromLatin1 copies it there.
    const QByteArray c(cote);
    ColonneProfil col;
    col.panneau = new QWidget(parent);
    col.panneau->setObjectName(QString::fromLatin1("PnProfil" + c));
    auto *dispo = new QVBoxLayout(col.panneau);
    dispo->setContentsMargins(0, 0, 0, 0);
    dispo->setSpacing(0);
    // remplirInfo must fit its content into the fixed hauteurInfo given here.
    QWidget *info = Bandeau(col.panneau, QString::fromLatin1(nomInfo), hauteurInfo);
    remplirInfo(info);
    dispo->addWidget(info);
    col.memo = MemoProfil(col.panneau, ("MmGeom" + c).constData(), urText);
    dispo->addWidget(col.memo, 1);
    QWidget *boutons = Bandeau(col.panneau, QString::fromLatin1("PnBtns" + c), HauteurBandeau);
    auto *dispoBoutons = new QHBoxLayout(boutons);
    dispoBoutons->setContentsMargins(0, 0, 0, 0);
    dispoBoutons->setSpacing(0);
    col.coller = BoutonProfil(boutons, ("BtColler" + c).constData(), QStringLiteral("Coller les données"));
    col.copier = BoutonProfil(boutons, ("BtCopier" + c).constData(), QStringLiteral("Copier les données"));
    dispoBoutons->addWidget(col.coller);
    dispoBoutons->addWidget(col.copier);
    // The stretch keeps the two buttons at the left of their band.
    dispoBoutons->addStretch(1);
    dispo->addWidget(boutons);
    return col;
}

} // namespace

// The data page must be built before the tab order below, since its creation sets the GEd, Bt and
// Mm members that the order array reads.
void TFTalmir::CreerPages()
{
    setObjectName(QStringLiteral("FTalmir"));
    setFont(PoliceFiche());
    // 545 is also the height the profile splitter's starting sizes are reckoned from in
    // CreerPageDonnees.
    resize(784, 545);
    setMinimumWidth(712);

    PC = new QTabWidget(this);
    PC->setObjectName(QStringLiteral("PC"));
    PC->setTabPosition(QTabWidget::South);
    PC->addTab(CreerPageDonnees(), QStringLiteral("Données"));
    PC->addTab(CreerPageDessin(), QStringLiteral("Dessin"));
    PC->addTab(CreerPageResultats(), QStringLiteral("Résultats"));
    // The index follows the addTab order above: Données, then Dessin, then Résultats.
    PC->setCurrentIndex(PageDonnees);

    auto *disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(PC);

    // Tab goes through the mark, the six numbers, the generator button, then
    // the two profiles.
    QWidget *ordre[] = {GEdRepere,       GEdZAxeRot,         GEdMasseJoug,           GEdZJoug,
                        GEdMasseBattant, GEdMasseVolAlliage, GEdAngleBalancementDeg, BtGenTalmir,
                        MmGeomExt,       MmGeomInt};
    // Each call puts ordre[i] right after ordre[i - 1]; starting at 1 chains the ten widgets with
    // nine calls.
    for (size_t i = 1; i < std::size(ordre); ++i)
        QWidget::setTabOrder(ordre[i - 1], ordre[i]);
}

// TSdata has no parent here; addTab in CreerPages makes the tab widget its parent.
QWidget *TFTalmir::CreerPageDonnees()
{
    TSdata = new QWidget;
    TSdata->setObjectName(QStringLiteral("TSdata"));
    PnData = new QWidget(TSdata);
    PnData->setObjectName(QStringLiteral("PnData"));
    PnData->setMinimumSize(698, 475);
    auto *dispoPage = new QVBoxLayout(TSdata);
    dispoPage->setContentsMargins(0, 0, 0, 0);
    dispoPage->addWidget(PnData);

    // The top band: the mark, the six numbers and the generator button.
    PnDataH = Bandeau(PnData, QStringLiteral("PnDataH"), 198);
    auto *dispoH = new QVBoxLayout(PnDataH);
    dispoH->setContentsMargins(6, 8, 6, 4);
    dispoH->setSpacing(2);

    auto *ligneRepere = new QHBoxLayout;
    ligneRepere->setSpacing(6);
    ligneRepere->addWidget(Libelle(QStringLiteral("Repère  :"), PnDataH));
    GEdRepere = new TdcGenEdit(PnDataH);
    GEdRepere->setObjectName(QStringLiteral("GEdRepere"));
    // The mark is a text field; unlike the numeric fields it refuses multiple entry.
    GEdRepere->SetGE_TypeVal(TTypeVal::_string);
    GEdRepere->SetGE_ValMin(QStringLiteral("x"));
    GEdRepere->SetGE_FltrSpace(fsNoLeadingSpace);
    GEdRepere->SetURtext(QStringLiteral("Repère"));
    GEdRepere->SetRefuserSaisieMult(true);
    GEdRepere->setFixedSize(399, HauteurChamp);
    ligneRepere->addWidget(GEdRepere);
    BtGenTalmir = new QPushButton(QStringLiteral("Générer la talmir par son diamètre"), PnDataH);
    BtGenTalmir->setObjectName(QStringLiteral("BtGenTalmir"));
    ligneRepere->addSpacing(10);
    ligneRepere->addWidget(BtGenTalmir);
    ligneRepere->addStretch(1);
    dispoH->addLayout(ligneRepere);
    dispoH->addSpacing(2);

    // Each field takes its label and the pattern the reading of a document
    // rounds to from the table of the inputs (entrees.h).
    struct Champ
    {
        TdcGenEdit *&edit;
        const char *nom;
        const char *urText;
        double TData::*valeur;
    };
    // Row order here is also the field order of the Tab chain set in CreerPages.
    const Champ champs[] = {
        {GEdZAxeRot, "GEdZAxeRot", "Niveau_axe_rot", &TData::ZAxeRot},
        {GEdMasseJoug, "GEdMasseJoug", "Masse_joug", &TData::MasseJoug},
        {GEdZJoug, "GEdZJoug", "Niv_Cdg", &TData::ZJoug},
        {GEdMasseBattant, "GEdMasseBattant", "Masse_battant", &TData::MasseBattant},
        {GEdMasseVolAlliage, "GEdMasseVolAlliage", "MVol_alliage", &TData::MasseVolAlliage},
        {GEdAngleBalancementDeg, "GEdAngleBalancementDeg", "Angle_balct", &TData::AngleBalancementDeg},
    };
    auto *grille = new QGridLayout;
    grille->setHorizontalSpacing(6);
    // 25 - 23 = 2 pixels between fields, a 25-pixel pitch.
    grille->setVerticalSpacing(25 - HauteurChamp);
    // The fields stand in one column at x = 350 unless a caption needs more.
    grille->setColumnMinimumWidth(0, 350 - 6 - 6);
    int ligne = 0;
    for (const Champ &c : champs) {
        const TEntreeCloche &entree = EntreeCloche(c.valeur);
        c.edit = ChampReel(PnDataH, c.nom, c.urText, QString::fromLatin1(entree.motif));
        QLabel *l = Libelle(QString::fromUtf8(entree.libelle), PnDataH);
        l->setBuddy(c.edit);
        grille->addWidget(l, ligne, 0);
        grille->addWidget(c.edit, ligne, 1);
        ++ligne;
    }
    // Spare width goes to the empty column 2, so column 0 stays at its minimum unless a caption is
    // wider.
    grille->setColumnStretch(2, 1);
    dispoH->addLayout(grille);
    dispoH->addStretch(1);

    // The two profiles, one above the other, with a bar between them.
    PnProfils = new QSplitter(Qt::Vertical, PnData);
    PnProfils->setObjectName(QStringLiteral("PnProfils"));
    PnProfils->setHandleWidth(4);
    // Neither profile can be dragged down to zero height.
    PnProfils->setChildrenCollapsible(false);

    // The outer column has a one-line caption in a 25-pixel band.
    const ColonneProfil ext = CreerColonneProfil(
        PnProfils, "Ext", "PnInfoJ", HauteurBandeau,
        [](QWidget *info) {
            auto *dispoInfo = new QHBoxLayout(info);
            dispoInfo->setContentsMargins(0, 0, 0, 0);
            dispoInfo->addWidget(Libelle(QStringLiteral("     Points sur l'extérieur de la talmir, en montant à partir "
                                                        "de Z = 0 : rayon(R)  niveau(Z)  (; = commentaire)"),
                                         info));
        },
        "Edit.Joints");
    PnProfilExt = ext.panneau;
    MmGeomExt = ext.memo;
    BtCollerExt = ext.coller;
    BtCopierExt = ext.copier;

    // The inner column's caption band is 40 pixels high to hold its two lines.
    const ColonneProfil inter = CreerColonneProfil(
        PnProfils, "Int", "PnInfoCh", 40,
        [](QWidget *info) {
            auto *dispoInfo = new QVBoxLayout(info);
            dispoInfo->setContentsMargins(0, 2, 0, 2);
            dispoInfo->setSpacing(2);
            dispoInfo->addWidget(Libelle(QStringLiteral("Points sur l'intérieur de la talmir, en montant à partir de "
                                                        "Z = 0 : rayon(R)   niveau(Z)   (; = commentaire)"),
                                         info));
            dispoInfo->addWidget(Libelle(QStringLiteral("(le 1er point doit être le même que le 1er point "
                                                        "extérieur ; dernier point : R = 0, Z < Zext)"),
                                         info));
        },
        "Edit.Charges");
    PnProfilInt = inter.panneau;
    MmGeomInt = inter.memo;
    BtCollerInt = inter.coller;
    BtCopierInt = inter.copier;

    PnProfils->addWidget(PnProfilExt);
    PnProfils->addWidget(PnProfilInt);
    // The inner profile starts 135 pixels high; the outer one takes the rest.
    PnProfils->setStretchFactor(0, 1);
    PnProfils->setStretchFactor(1, 0);
    // 545 - 198 - 135 = 212 pixels for the outer profile at the start.
    PnProfils->setSizes({545 - 198 - 135, 135});

    auto *dispoData = new QVBoxLayout(PnData);
    dispoData->setContentsMargins(0, 0, 0, 0);
    dispoData->setSpacing(0);
    dispoData->addWidget(PnDataH);
    dispoData->addWidget(PnProfils, 1);

    connect(BtCollerExt, &QPushButton::clicked, this, &TFTalmir::BtCollerExtClick);
    connect(BtCollerInt, &QPushButton::clicked, this, &TFTalmir::BtCollerIntClick);
    connect(BtCopierExt, &QPushButton::clicked, this, &TFTalmir::BtCopierExtClick);
    connect(BtCopierInt, &QPushButton::clicked, this, &TFTalmir::BtCopierIntClick);
    connect(BtGenTalmir, &QPushButton::clicked, this, &TFTalmir::BtGenTalmirClick);
    return TSdata;
}

// The drawing page holds only PnDessin, stretched over the whole page, with no child built here.
QWidget *TFTalmir::CreerPageDessin()
{
    TSefforts = new QWidget;
    TSefforts->setObjectName(QStringLiteral("TSefforts"));
    PnDessin = new QWidget(TSefforts);
    PnDessin->setObjectName(QStringLiteral("PnDessin"));
    auto *disposition = new QVBoxLayout(TSefforts);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(PnDessin);
    return TSefforts;
}

// A 24-pixel caption band, the web view, then a 24-pixel band with the button and the check box.
QWidget *TFTalmir::CreerPageResultats()
{
    TSresultats = new QWidget;
    TSresultats->setObjectName(QStringLiteral("TSresultats"));
    auto *disposition = new QVBoxLayout(TSresultats);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);

    QWidget *Panel1 = Bandeau(TSresultats, QStringLiteral("Panel1"), 24);
    auto *dispo1 = new QHBoxLayout(Panel1);
    dispo1->setContentsMargins(4, 0, 4, 0);
    dispo1->addWidget(Libelle(QStringLiteral("Résultats détaillés :"), Panel1));
    disposition->addWidget(Panel1);

    WB = new VuePageWeb(TSresultats);
    WB->setObjectName(QStringLiteral("WB"));
    // Stretch 1 makes the web view take all height the two bands leave.
    disposition->addWidget(WB, 1);

    QWidget *Panel3 = Bandeau(TSresultats, QStringLiteral("Panel3"), 24);
    auto *dispo3 = new QHBoxLayout(Panel3);
    dispo3->setContentsMargins(2, 1, 2, 1);
    dispo3->setSpacing(8);
    BtResulPP = new QPushButton(QStringLiteral("Résultats==>PP"), Panel3);
    BtResulPP->setObjectName(QStringLiteral("BtResulPP"));
    BtResulPP->setMinimumSize(98, 21);
    CkBxAffiMethode = new QCheckBox(QStringLiteral("Afficher la méthode de calcul"), Panel3);
    CkBxAffiMethode->setObjectName(QStringLiteral("CkBxAffiMethode"));
    // The method text of the note, one line an item; never shown.
    LBXtxttheorie = new QListWidget(Panel3);
    LBXtxttheorie->setObjectName(QStringLiteral("LBXtxttheorie"));
    // A text ending in CRLF splits with an empty last piece: "a\r\nb\r\n" gives "a", "b", "", and
    // the empty one is dropped so the list ends on "b".
    QStringList lignes = TexteMethode().split(CRLF);
    if (!lignes.isEmpty() && lignes.last().isEmpty())
        lignes.removeLast();
    LBXtxttheorie->addItems(lignes);
    LBXtxttheorie->hide();
    dispo3->addWidget(BtResulPP);
    dispo3->addWidget(CkBxAffiMethode);
    dispo3->addStretch(1);
    disposition->addWidget(Panel3);

    connect(BtResulPP, &QPushButton::clicked, this, &TFTalmir::BtResulPPClick);
    connect(CkBxAffiMethode, &QCheckBox::clicked, this, &TFTalmir::CkBxAffiMethodeClick);
    return TSresultats;
}
