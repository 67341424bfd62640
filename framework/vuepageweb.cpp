/*
 * Each change of the page re-renders it whole: its HTML, passed through HtmlPourAffichage,
 * replaces everything the browser shows.
 */
#include "framework/vuepageweb.h"

#include "framework/pressepapiershtml.h"

VuePageWeb::VuePageWeb(QWidget *parent) : QTextBrowser(parent), m_page(new PageWeb(this))
{
    setReadOnly(true);
    // A clicked link leaves the shown page in place.
    setOpenLinks(false);
    connect(m_page, &PageWeb::Modifiee, this, &VuePageWeb::Afficher);
}

void VuePageWeb::CopierPressePapiers() const
{
    CopierWBPressePapiers(*m_page);
}

void VuePageWeb::Afficher()
{
    setHtml(HtmlPourAffichage(m_page->Html()));
}
