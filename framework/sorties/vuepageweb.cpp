#include "vuepageweb.h"

#include "framework/sorties/pressepapiershtml.h"

#include <QTextCursor>

VuePageWeb::VuePageWeb(QWidget *parent) : QTextBrowser(parent), m_page(new PageWeb(this))
{
    setReadOnly(true);
    setOpenLinks(false);
    m_minuteur.setSingleShot(true);
    m_minuteur.setInterval(0);
    connect(&m_minuteur, &QTimer::timeout, this, &VuePageWeb::MettreAJour);
    m_minuteurSuite.setSingleShot(true);
    m_minuteurSuite.setInterval(0);
    connect(&m_minuteurSuite, &QTimer::timeout, this, &VuePageWeb::AjouterMorceau);
    connect(m_page, &PageWeb::Modifiee, this, &VuePageWeb::Planifier);
}

void VuePageWeb::CopierPressePapiers() const
{
    CopierWBPressePapiers(*m_page);
}

void VuePageWeb::Planifier()
{
    // Parts of an older page are stale now.
    m_suite.clear();
    m_minuteurSuite.stop();
    m_aMettreAJour = true;
    // Hidden, the view waits until it is shown; shown, until the burst of
    // changes is over and the event loop is idle again.
    if (isVisible())
        m_minuteur.start();
}

void VuePageWeb::MettreAJour()
{
    m_minuteur.stop();
    if (!m_aMettreAJour)
        return;
    m_aMettreAJour = false;
    ++m_nbRendus;
    m_suite = MorceauxPourAffichage(m_page->Html());
    setHtml(m_suite.takeFirst());
    if (!m_suite.isEmpty())
        m_minuteurSuite.start();
}

void VuePageWeb::AjouterMorceau()
{
    if (m_suite.isEmpty() || !isVisible())
        return; // a hidden view goes on when it is shown
    QTextCursor fin(QTextBrowser::document());
    fin.movePosition(QTextCursor::End);
    fin.insertHtml(m_suite.takeFirst());
    if (!m_suite.isEmpty())
        m_minuteurSuite.start();
}

void VuePageWeb::Achever()
{
    MettreAJour();
    m_minuteurSuite.stop();
    QTextCursor fin(QTextBrowser::document());
    while (!m_suite.isEmpty()) {
        fin.movePosition(QTextCursor::End);
        fin.insertHtml(m_suite.takeFirst());
    }
}

void VuePageWeb::showEvent(QShowEvent *event)
{
    // Rendered before the first paint, so that the page never shows stale.
    MettreAJour();
    if (!m_suite.isEmpty())
        m_minuteurSuite.start();
    QTextBrowser::showEvent(event);
}

QTextDocument *VuePageWeb::document()
{
    Achever();
    return QTextBrowser::document();
}

QString VuePageWeb::toPlainText()
{
    Achever();
    return QTextBrowser::toPlainText();
}
