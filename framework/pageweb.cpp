#include "framework/pageweb.h"

#include "framework/htmltable.h"
#include "utility/lecteurs.h"
#include "utility/listechamps.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

PageWeb::PageWeb(QObject *parent) : QObject(parent) {}

void PageWeb::Charger(const QString &source)
{
    m_source = source;
    m_document = true;
    emit Modifiee();
}

void PageWeb::Vider()
{
    m_source.clear();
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
