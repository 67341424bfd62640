#include "pageweb.h"

#include "framework/sorties/htmltable.h"
#include "utility/lecteurs.h"
#include "utility/listechamps.h"

#include <QRegularExpression>

#include <algorithm>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

PageWeb::PageWeb(QObject *parent) : QObject(parent) {}

void PageWeb::Charger(const QString &source)
{
    // Copied into the room the page already has: a note rewritten on its
    // page then neither frees nor regrows it table after table.
    m_source.resize(0);
    m_source.append(source);
    m_document = true;
    emit Modifiee();
}

void PageWeb::Vider()
{
    m_source.resize(0);
    m_document = false;
    emit Modifiee();
}

bool PageWeb::AjouterHtml(const QString &html)
{
    if (!m_document)
        return false;
    const qsizetype fin = m_source.lastIndexOf(QStringLiteral("</body>"), -1, Qt::CaseInsensitive);
    if (fin < 0)
        m_source += html;
    else
        m_source.insert(fin, html);
    emit Modifiee();
    return true;
}

QString PageWeb::HtmlElement() const
{
    const qsizetype debut = m_source.indexOf(QStringLiteral("<html"), 0, Qt::CaseInsensitive);
    const QString fermeture = QStringLiteral("</html>");
    const qsizetype fin = m_source.lastIndexOf(fermeture, -1, Qt::CaseInsensitive);
    if (debut < 0 || fin < debut)
        return m_source;
    return m_source.mid(debut, fin + fermeture.size() - debut);
}

QString PageWeb::Texte() const
{
    return m_document ? TexteDeHtml(m_source) : QString();
}

namespace {

// A block's text with its forced line breaks as CR LF and no-break spaces as
// plain spaces, trimmed.
QString TexteBloc(const QTextBlock &bloc)
{
    QString t = bloc.text();
    t.replace(QChar(QChar::LineSeparator), CRLF);
    t.replace(QChar(QChar::Nbsp), QLatin1Char(' '));
    QStringList lignes = t.split(CRLF);
    for (QString &l : lignes)
        l = Trim(l);
    return lignes.join(CRLF);
}

QString TexteCellule(const QTextTableCell &cellule)
{
    QStringList blocs;
    for (auto it = cellule.begin(); !it.atEnd(); ++it) {
        if (it.currentBlock().isValid())
            blocs << TexteBloc(it.currentBlock());
    }
    return Trim(blocs.join(CRLF));
}

void ParcourirCadre(const QTextFrame *cadre, QStringList &lignes)
{
    for (auto it = cadre->begin(); !it.atEnd(); ++it) {
        if (const QTextFrame *enfant = it.currentFrame()) {
            if (const auto *table = qobject_cast<const QTextTable *>(enfant)) {
                for (int r = 0; r < table->rows(); ++r) {
                    QStringList cellules;
                    for (int c = 0; c < table->columns(); ++c) {
                        const QTextTableCell cellule = table->cellAt(r, c);
                        // A cell spanning several columns or rows is written once.
                        if (cellule.row() == r && cellule.column() == c)
                            cellules << TexteCellule(cellule);
                    }
                    lignes << cellules.join(TAB);
                }
            } else {
                ParcourirCadre(enfant, lignes);
            }
        } else if (it.currentBlock().isValid()) {
            lignes << TexteBloc(it.currentBlock());
        }
    }
}

} // namespace

QString TexteDeHtml(const QString &html)
{
    QTextDocument doc;
    doc.setHtml(html);
    QStringList lignes;
    ParcourirCadre(doc.rootFrame(), lignes);
    // Blank lines only separate: never more than one in a row, none at either end.
    QStringList resultat;
    for (const QString &l : lignes) {
        if (l.isEmpty()) {
            if (!resultat.isEmpty() && !resultat.last().isEmpty())
                resultat << QString();
        } else {
            resultat << l;
        }
    }
    while (!resultat.isEmpty() && resultat.last().isEmpty())
        resultat.removeLast();
    QString texte;
    for (const QString &l : resultat)
        texte += l + CRLF;
    return texte;
}

void InitialiserWB(PageWeb &WB, const QString &style)
{
    WB.Vider();
    WB.Charger(PageHtmlListeur(style));
}

bool WBDocumentPret(const PageWeb &WB)
{
    return WB.ADocument();
}

void AjouterHtmlWB(PageWeb &WB, const QString &html)
{
    if (WBDocumentPret(WB))
        WB.AjouterHtml(html);
}

QString HtmlPourAffichage(const QString &source)
{
    QString s = source;
    // A cell spanning the table keeps its width to itself: QTextBrowser would
    // share it out equally between the columns it spans.
    s.replace(QRegularExpression(QStringLiteral("colspan=\"(\\d+)\" width=\"\\d+%\" ")),
              QStringLiteral("colspan=\"\\1\" "));
    // Column headers are centred by their class, which a browser lets win over
    // the align attribute and QTextBrowser does not.
    s.replace(QRegularExpression(QStringLiteral("(<TH [^>]*)align=\"\\w+\" ")), QStringLiteral("\\1"));
    // Greek letters are written as themselves inside spans of a "Symbol" font;
    // here that name finds a symbol-encoded font, which draws nothing for
    // them, so the letters keep the font around them.
    s.remove(QRegularExpression(QStringLiteral("font-family\\s*:\\s*(\"Symbol\"|'Symbol'|Symbol\\b)\\s*;?\\s*"),
                                QRegularExpression::CaseInsensitiveOption));
    // The table width and the cell padding of the style sheet are not read from CSS.
    s.replace(QStringLiteral("<TABLE "), QStringLiteral("<TABLE width=\"95%\" cellpadding=\"2\" "));
    return s;
}

namespace {

// The tags the listing writer writes its tables with.
const QString ouvertureTable = QStringLiteral("<TABLE ");
const QString fermetureTable = QStringLiteral("</TABLE>");
const QString debutRang = QStringLiteral("<TR ");
const QString finRang = QStringLiteral("</TR>");

// The style sheets of the page, for the parts appended after the first.
QString StylesDe(const QString &page)
{
    QString styles;
    const qsizetype corps = page.indexOf(QStringLiteral("<body"), 0, Qt::CaseInsensitive);
    qsizetype p = 0;
    for (;;) {
        const qsizetype debut = page.indexOf(QStringLiteral("<style"), p, Qt::CaseInsensitive);
        if (debut < 0 || (corps >= 0 && debut > corps))
            break;
        const qsizetype fin = page.indexOf(QStringLiteral("</style>"), debut, Qt::CaseInsensitive);
        if (fin < 0)
            break;
        styles += page.mid(debut, fin + 8 - debut);
        p = fin + 8;
    }
    return styles;
}

// The rows of the table opening at debut (up to its end tag fin).
qsizetype NbRangs(const QString &page, qsizetype debut, qsizetype fin)
{
    qsizetype n = 0;
    for (qsizetype p = page.indexOf(finRang, debut); p >= 0 && p < fin; p = page.indexOf(finRang, p + 1))
        ++n;
    return n;
}

} // namespace

QStringList MorceauxPourAffichage(const QString &source, int rangsParMorceau)
{
    const QString page = HtmlPourAffichage(source);
    rangsParMorceau = std::max(1, rangsParMorceau);
    // Only a table of at least twice that many rows is cut: the tables of an
    // ordinary note are rendered as they always were.
    bool longue = false;
    for (qsizetype t = page.indexOf(ouvertureTable); t >= 0 && !longue; t = page.indexOf(ouvertureTable, t + 1)) {
        const qsizetype fin = page.indexOf(fermetureTable, t);
        longue = fin >= 0 && NbRangs(page, t, fin) >= 2 * qsizetype(rangsParMorceau);
    }
    if (!longue)
        return {page};

    // Line breaks between tags only make text nodes for the parser to drop.
    QString texte = page;
    texte.replace(QStringLiteral(">\r\n\r\n<"), QStringLiteral("><"));
    texte.replace(QStringLiteral(">\r\n<"), QStringLiteral("><"));
    const QString styles = StylesDe(texte);

    QStringList morceaux;
    QString courant;
    qsizetype p = 0;
    for (;;) {
        const qsizetype t = texte.indexOf(ouvertureTable, p);
        const qsizetype fin = t < 0 ? -1 : texte.indexOf(fermetureTable, t);
        if (fin < 0) {
            courant += QStringView(texte).mid(p);
            break;
        }
        const qsizetype premierRang = texte.indexOf(debutRang, t);
        if (premierRang < 0 || premierRang > fin || NbRangs(texte, t, fin) < 2 * qsizetype(rangsParMorceau)) {
            courant += QStringView(texte).mid(p, fin + fermetureTable.size() - p);
            p = fin + fermetureTable.size();
            continue;
        }
        // The table's opening (its tag and its columns), repeated at every cut.
        const QStringView ouverture = QStringView(texte).mid(t, premierRang - t);
        courant += QStringView(texte).mid(p, premierRang - p);
        qsizetype q = premierRang;
        int rangs = 0;
        for (qsizetype r = texte.indexOf(finRang, q); r >= 0 && r < fin; r = texte.indexOf(finRang, q)) {
            courant += QStringView(texte).mid(q, r + finRang.size() - q);
            q = r + finRang.size();
            if (++rangs % rangsParMorceau == 0 && texte.indexOf(finRang, q) >= 0 && texte.indexOf(finRang, q) < fin) {
                courant += fermetureTable;
                morceaux << courant;
                courant = styles;
                courant += ouverture;
            }
        }
        courant += QStringView(texte).mid(q, fin + fermetureTable.size() - q);
        p = fin + fermetureTable.size();
    }
    morceaux << courant;
    return morceaux;
}
