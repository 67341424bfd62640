#include "fenetreaide.h"

#include "framework/dialogues/aide.h"
#include "framework/ecran/placement.h"

#include "utility/systeme.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

const QString TitreAide = QStringLiteral("Aide de Talmir");

QPointer<FenetreAide> &fenetreUnique()
{
    static QPointer<FenetreAide> fenetre;
    return fenetre;
}

// Opens the one help window (created when needed) on the page; nullptr when
// the page is missing.
FenetreAide *ouvrirAide(const QString &index, const QString &page)
{
    if (index.trimmed().isEmpty() || page.isEmpty())
        return nullptr;
    if (!QFileInfo(page).isFile()) {
        MessageCentre(QStringLiteral("pas trouvé l'aide : ") + page);
        return nullptr;
    }
    // A modal dialog (the configuration's, whose Aide button opens the help)
    // blocks every window but its own: the help opens as a window of that
    // dialog, so that it can be read and scrolled, and closes with it.
    QWidget *modal = QApplication::activeModalWidget();
    QPointer<FenetreAide> &fenetre = fenetreUnique();
    if (fenetre && (fenetre->FichierIndex() != QFileInfo(index).absoluteFilePath() || fenetre->parentWidget() != modal))
        delete fenetre.data();
    if (!fenetre) {
        fenetre = new FenetreAide(index, modal);
        fenetre->setAttribute(Qt::WA_DeleteOnClose);
        // A window beside the program, not one that keeps it running: the
        // program ends when its main window closes, and the help with it.
        fenetre->setAttribute(Qt::WA_QuitOnClose, false);
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, fenetre.data(), &QObject::deleteLater);
        // Over the window it was asked from, and wholly on the screen.
        CentrerSurFenetre(fenetre, modal ? modal : FenetrePrincipale());
    }
    if (!fenetre->AfficherPage(page)) {
        MessageCentre(QStringLiteral("pas trouvé l'aide : ") + page);
        return nullptr;
    }
    fenetre->show();
    fenetre->raise();
    fenetre->activateWindow();
    return fenetre;
}

} // namespace

FenetreAide::FenetreAide(const QString &index, QWidget *parent)
    : QWidget(parent, Qt::Window), m_index(QFileInfo(index).absoluteFilePath()),
      m_dossier(QFileInfo(index).absolutePath()), m_vue(new QTextBrowser(this)),
      m_precedent(new QPushButton(QStringLiteral("< Précédent"), this)),
      m_suivant(new QPushButton(QStringLiteral("Suivant >"), this)),
      m_boutonIndex(new QPushButton(QStringLiteral("Index"), this))
{
    setObjectName(QStringLiteral("FenetreAide"));
    setWindowTitle(TitreAide);
    m_vue->setObjectName(QStringLiteral("VueAide"));
    // Links are followed here, so that none leads out of the help folder.
    m_vue->setOpenLinks(false);
    m_vue->setOpenExternalLinks(false);
    m_precedent->setToolTip(QStringLiteral("Page précédente"));
    m_suivant->setToolTip(QStringLiteral("Page suivante"));
    m_boutonIndex->setToolTip(QStringLiteral("Sommaire de l'aide"));
    m_precedent->setEnabled(false);
    m_suivant->setEnabled(false);

    auto *boutons = new QHBoxLayout;
    boutons->addWidget(m_precedent);
    boutons->addWidget(m_suivant);
    boutons->addWidget(m_boutonIndex);
    boutons->addStretch(1);
    auto *colonne = new QVBoxLayout(this);
    colonne->addLayout(boutons);
    colonne->addWidget(m_vue, 1);

    connect(m_precedent, &QPushButton::clicked, m_vue, &QTextBrowser::backward);
    connect(m_suivant, &QPushButton::clicked, m_vue, &QTextBrowser::forward);
    connect(m_boutonIndex, &QPushButton::clicked, this, &FenetreAide::AllerIndex);
    connect(m_vue, &QTextBrowser::backwardAvailable, m_precedent, &QPushButton::setEnabled);
    connect(m_vue, &QTextBrowser::forwardAvailable, m_suivant, &QPushButton::setEnabled);
    connect(m_vue, &QTextBrowser::anchorClicked, this, &FenetreAide::SuivreLien);
    connect(m_vue, &QTextBrowser::sourceChanged, this, &FenetreAide::majTitre);
    resize(760, 560);
}

bool FenetreAide::AfficherPage(const QString &chemin)
{
    const qsizetype diese = chemin.indexOf(QLatin1Char('#'));
    QUrl lien = QUrl::fromLocalFile(diese < 0 ? chemin : chemin.left(diese));
    if (diese >= 0)
        lien.setFragment(chemin.mid(diese + 1));
    const CibleLienAide cible = ResoudreLienAide(m_dossier, QUrl::fromLocalFile(m_index), lien);
    if (cible.genre != CibleLienAide::Page)
        return false;
    m_vue->setSource(cible.url);
    return true;
}

void FenetreAide::SuivreLien(const QUrl &lien)
{
    const CibleLienAide cible = ResoudreLienAide(m_dossier, m_vue->source(), lien);
    if (cible.genre == CibleLienAide::Page)
        m_vue->setSource(cible.url);
    else if (cible.genre == CibleLienAide::Externe)
        QDesktopServices::openUrl(cible.url);
}

void FenetreAide::AllerIndex()
{
    AfficherPage(m_index);
}

QString FenetreAide::PageCourante() const
{
    return m_vue->source().toLocalFile();
}

void FenetreAide::majTitre()
{
    const QString titre = m_vue->documentTitle().trimmed();
    setWindowTitle(titre.isEmpty() ? TitreAide : TitreAide + QStringLiteral(" - ") + titre);
}

FenetreAide *AfficherIndexAide()
{
    const QString index = FichierAideHtml();
    return ouvrirAide(index, index);
}

FenetreAide *AfficherRubriqueAide(const QString &rubrique)
{
    const QString index = FichierAideHtml();
    return ouvrirAide(index, PageRubriqueAide(index, rubrique));
}

FenetreAide *FenetreAideOuverte()
{
    return fenetreUnique();
}
