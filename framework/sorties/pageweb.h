#pragma once
// The page of a results view: the program keeps the page source itself (load a
// page, append HTML at the end of its body, read back the HTML and a text
// form), and a view shows it. Nothing here is a widget, so the page can be
// built and read without a screen; the view (vuepageweb.h) follows its changes.
#include <QObject>
#include <QString>
#include <QStringList>

class PageWeb : public QObject
{
    Q_OBJECT
public:
    explicit PageWeb(QObject *parent = nullptr);

    // True once a page is loaded.
    bool ADocument() const { return m_document; }
    // Replaces the whole page.
    void Charger(const QString &source);
    // Back to no page at all.
    void Vider();
    // Inserts html just before the end of the body (at the end of the page when
    // it has no "</body>"). Returns false, changing nothing, when no page is loaded.
    bool AjouterHtml(const QString &html);
    // The page source, exactly as loaded and appended to.
    const QString &Html() const { return m_source; }
    // The page's html element, from "<html" to "</html>": what a copy of the
    // page holds, without the document type declaration (the whole source
    // when it has no html element).
    QString HtmlElement() const;
    // The text form of the page: one line per paragraph and per table row,
    // the cells of a row joined by TAB, lines ending CR LF, so that a paste
    // into a spreadsheet gives a table.
    QString Texte() const;

signals:
    void Modifiee();

private:
    QString m_source;
    bool m_document = false;
};

// The text form of an HTML text (see PageWeb::Texte).
QString TexteDeHtml(const QString &html);

// Loads a fresh listing page holding the style sheet. The previous page is
// dropped first, so whatever happens nothing is ever appended to an old note.
void InitialiserWB(PageWeb &WB, const QString &style);
// True when the page has a document.
bool WBDocumentPret(const PageWeb &WB);
// Appends html at the end of the body; does nothing when there is no document.
void AjouterHtmlWB(PageWeb &WB, const QString &html);

// The page source as the view shows it: QTextBrowser reads only a subset of
// CSS, so the source is given what it needs to draw the same page (spanning
// cells, header alignment, table width, Greek letters) while the page source
// itself stays as written.
QString HtmlPourAffichage(const QString &source);

// The page as the view renders it in parts. A table of many rows costs the
// view far more than its size (its rows are parsed and laid out at once):
// such a table, written by the listing writer, is cut into tables of
// rangsParMorceau rows, and the page into parts at those cuts. The first
// part is a whole page (HtmlPourAffichage's, up to the first cut); each next
// part is a fragment to append at the end, carrying the page's style sheet.
// A page without such a table is one part: HtmlPourAffichage(source) itself.
QStringList MorceauxPourAffichage(const QString &source, int rangsParMorceau = 500);
