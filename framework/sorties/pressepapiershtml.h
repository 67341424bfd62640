#pragma once
// HTML on the clipboard. The "HTML Format" block (version 1.0 of the published
// clipboard layout: a header of byte offsets, the HTML with fragment markers,
// UTF-8) is built by a pure function; every copy puts one QMimeData on the
// clipboard holding all its formats at once.
#include <QByteArray>
#include <QString>

class QMimeData;
class PageWeb;

// The block, header + avant + "<!-- StartFragment-->" + fragment +
// "<!-- EndFragment-->" + apres in UTF-8, offsets filled in, followed by one NUL
// byte that no offset counts.
QByteArray BlocHtmlFormat(const QString &fragment, const QString &avant, const QString &apres);

// The formats of one copy: the text, the HTML and the "HTML Format" block of
// that HTML (under FormatHTMLPressePapiers, pressepapiers.h). The caller owns
// the result.
QMimeData *DonneesPressePapiersHtml(const QString &texte, const QString &html);

// Puts the HTML on the clipboard (as text/html and as the "HTML Format" block
// around it); the formats already there stay unless vider is true.
void MettreHtmlPressePapiers(const QString &fragment, const QString &avant, const QString &apres, bool vider);

// Copies the page to the clipboard as text and as HTML (its html element),
// Unicode kept; nothing when the page has no document.
void CopierWBPressePapiers(const PageWeb &WB);
