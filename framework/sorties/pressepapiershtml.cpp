/*
 * Builds the "HTML Format" clipboard block, a header of byte offsets followed by the UTF-8 HTML,
 * and the QMimeData sets that carry it. The offsets in the block are measured only after the whole
 * body has been appended. Each copy hands a single QMimeData to MettreDonneesPressePapiers.
 */
#include "pressepapiershtml.h"

#include "framework/sorties/pageweb.h"
#include "framework/sorties/pressepapiers.h"
#include "utility/nombres.h"

#include <QMimeData>

namespace {

// The fragment offsets exclude these markers: StartFragment points just past the first one and
// EndFragment just before the second.
const QByteArray MarqueDebut = QByteArrayLiteral("<!-- StartFragment-->");
const QByteArray MarqueFin = QByteArrayLiteral("<!-- EndFragment-->");

// Overwrites texte.size() bytes at the first occurrence of repere, so the block's length stays the
// same only when the value is written ten characters wide, the width of the placeholder.
void Remplacer(QByteArray &bloc, const char *repere, qsizetype valeur)
{
    const QByteArray texte = Format(QStringLiteral("%10.10d"), {static_cast<long long>(valeur)}).toLatin1();
    const qsizetype p = bloc.indexOf(repere);
    bloc.replace(p, texte.size(), texte);
}

} // namespace

QByteArray BlocHtmlFormat(const QString &fragment, const QString &avant, const QString &apres)
{
    // Placeholders of the same width as the values, so no offset moves.
    QByteArray bloc = QByteArrayLiteral("Version:1.0\r\n"
                                        "StartHTML:000000000a\r\n"
                                        "EndHTML:000000000b\r\n"
                                        "StartFragment:000000000c\r\n"
                                        "EndFragment:000000000d\r\n"
                                        "StartSelection:000000000e\r\n"
                                        "EndSelection:000000000f\r\n");
    // The header is 157 bytes, so StartHTML is 157; with an empty avant, StartFragment becomes 157
    // + 21 = 178.
    const qsizetype debutHtml = bloc.size();
    bloc += avant.toUtf8() + MarqueDebut;
    const qsizetype debutFragment = bloc.size();
    bloc += fragment.toUtf8();
    const qsizetype finFragment = bloc.size();
    bloc += MarqueFin + apres.toUtf8();
    // Taken before the trailing NUL, which no offset covers.
    const qsizetype finHtml = bloc.size();
    Remplacer(bloc, "000000000a", debutHtml);
    Remplacer(bloc, "000000000b", finHtml);
    Remplacer(bloc, "000000000c", debutFragment);
    Remplacer(bloc, "000000000d", finFragment);
    Remplacer(bloc, "000000000e", debutFragment);
    Remplacer(bloc, "000000000f", finFragment);
    bloc += '\0';
    return bloc;
}

QMimeData *DonneesPressePapiersHtml(const QString &texte, const QString &html)
{
    auto *donnees = new QMimeData;
    donnees->setText(texte);
    donnees->setHtml(html);
    // The whole html is the fragment, with no surrounding context.
    donnees->setData(FormatHTMLPressePapiers, BlocHtmlFormat(html, QString(), QString()));
    return donnees;
}

void MettreHtmlPressePapiers(const QString &fragment, const QString &avant, const QString &apres, bool vider)
{
    auto *donnees = new QMimeData;
    donnees->setHtml(avant + fragment + apres);
    donnees->setData(FormatHTMLPressePapiers, BlocHtmlFormat(fragment, avant, apres));
    MettreDonneesPressePapiers(donnees, vider);
}

void CopierWBPressePapiers(const PageWeb &WB)
{
    if (!WBDocumentPret(WB))
        return;
    // With vider set to true, this copy replaces every format already on the clipboard.
    MettreDonneesPressePapiers(DonneesPressePapiersHtml(WB.Texte(), WB.HtmlElement()), true);
}
