#include "balises.h"

#include "listechamps.h"
#include "textes.h"

namespace {

// "<", ">" and "&" of the text show as written instead of becoming markup.
QString Echapper(const QString &t)
{
    QString r;
    r.reserve(t.size());
    for (const QChar c : t) {
        switch (c.unicode()) {
        case u'<':
            r += QStringLiteral("&lt;");
            break;
        case u'>':
            r += QStringLiteral("&gt;");
            break;
        case u'&':
            r += QStringLiteral("&amp;");
            break;
        default:
            r += c;
        }
    }
    return r;
}

// Text of the page: escaped, with its line breaks as <BR>.
QString TexteHtml(const QString &t)
{
    return Echapper(t).replace(CRLF, QStringLiteral("<BR>"));
}

// A value inside an attribute, where a double quote would end it.
QString ValeurAttribut(const QString &t)
{
    return t.toHtmlEscaped(); // the text's escapes and the double quote
}

QString StylesHtml(const QString &lettres)
{
    QString r;
    for (qsizetype k = 0; k < lettres.size(); ++k) {
        switch (lettres[k].unicode()) {
        case u'G':
            r += QStringLiteral("<b>");
            break;
        case u'g':
            r += QStringLiteral("</b>");
            break;
        case u'I':
            r += QStringLiteral("<i>");
            break;
        case u'i':
            r += QStringLiteral("</i>");
            break;
        case u'S':
            r += QStringLiteral("<u>");
            break;
        case u's':
            r += QStringLiteral("</u>");
            break;
        case u'C':
            // The colour letter belongs to the C, known or not.
            if (++k < lettres.size()) {
                const QString couleur = CouleurHtml(lettres[k]);
                if (!couleur.isEmpty())
                    r += QStringLiteral("<font color=\"") + couleur + QStringLiteral("\">");
            }
            break;
        default:
            break;
        }
    }
    return r;
}

QString PoliceHtml(const QString &argument)
{
    if (argument.isEmpty())
        return QStringLiteral("</font>");
    const qsizetype blanc = argument.indexOf(QLatin1Char(' '));
    const QString taille = blanc < 0 ? argument : argument.left(blanc);
    const QString nom = blanc < 0 ? QString() : argument.mid(blanc + 1);
    // Every value quoted: unquoted, a TAB or a line break in the size would
    // end it and let the rest pass for further attributes.
    return QStringLiteral("<font face=\"") + ValeurAttribut(nom) + QStringLiteral("\" size=\"") +
           ValeurAttribut(taille) + QStringLiteral("\">");
}

// A superscript or subscript: around its argument, or, with an empty
// argument, opening and closing in turn.
QString IndiceHtml(const QString &argument, const QString &balise, bool &ouvert)
{
    if (!argument.isEmpty())
        return QLatin1Char('<') + balise + QLatin1Char('>') + TexteHtml(argument) + QStringLiteral("</") + balise +
               QLatin1Char('>');
    ouvert = !ouvert;
    return (ouvert ? QStringLiteral("<") : QStringLiteral("</")) + balise + QLatin1Char('>');
}

} // namespace

QString CouleurHtml(QChar lettre)
{
    switch (lettre.unicode()) {
    case u'N':
        return QStringLiteral("black");
    case u'R':
        return QStringLiteral("red");
    case u'V':
        return QStringLiteral("green");
    case u'B':
        return QStringLiteral("blue");
    case u'J':
        return QStringLiteral("yellow");
    default:
        return QString();
    }
}

std::vector<MorceauBalise> DecouperBalises(const QString &S)
{
    std::vector<MorceauBalise> morceaux;
    QString reste = S;
    while (!reste.isEmpty()) {
        MorceauBalise m;
        m.texte = ExtrairePremier(reste, QStringLiteral("&&"));
        const QString code = ExtraireDebut(reste, 1);
        if (!code.isEmpty())
            m.code = code[0];
        m.argument = ExtrairePremier(reste, QLatin1Char('&'));
        morceaux.push_back(std::move(m));
    }
    return morceaux;
}

QString BalisesVersTexte(const QString &S)
{
    QString r;
    for (const auto &m : DecouperBalises(S)) {
        r += m.texte;
        if (m.code == QLatin1Char('P') || m.code == QLatin1Char('\\'))
            r += m.argument;
    }
    return r;
}

QString BalisesVersHtml(const QString &S)
{
    QString r;
    bool exposant = false;
    bool indice = false;
    for (const auto &m : DecouperBalises(S)) {
        r += TexteHtml(m.texte);
        switch (m.code.unicode()) {
        case u'P':
            r += TexteHtml(m.argument).replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
            break;
        case u'\\':
            r += QStringLiteral("<font style=\"font-family:GreekC;\">") + TexteHtml(m.argument) +
                 QStringLiteral("</font>");
            break;
        case u'@':
            r += StylesHtml(m.argument);
            break;
        case u'#':
            r += PoliceHtml(m.argument);
            break;
        case u'+':
            r += IndiceHtml(m.argument, QStringLiteral("sup"), exposant);
            break;
        case u'-':
            r += IndiceHtml(m.argument, QStringLiteral("sub"), indice);
            break;
        default:
            break;
        }
    }
    return r;
}
