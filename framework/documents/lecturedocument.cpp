#include "lecturedocument.h"

#include "framework/documents/fichpb.h"

#include "utility/exception.h"
#include "utility/lecteurs.h"
#include "utility/listechamps.h"
#include "utility/textes.h"

#include <algorithm>

namespace {

bool chiffres(QStringView v)
{
    return !v.isEmpty() && std::all_of(v.begin(), v.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

QString LigneVersionEcrite()
{
    return QStringLiteral("%1_%2").arg(TFichPb::VersionBase).arg(TFichPb::VersionAppli) + CRLF;
}

bool EstLigneVersion(const QString &ligne)
{
    const QString t = Trim(ligne);
    const qsizetype souligne = t.indexOf(QLatin1Char('_'));
    if (souligne < 0)
        return chiffres(t);
    return chiffres(QStringView(t).left(souligne)) && chiffres(QStringView(t).mid(souligne + 1));
}

bool VersionEntiere(const QString &champ, int &v)
{
    const QString t = Trim(champ);
    if (!chiffres(t))
        return false;
    bool ok = false;
    v = t.toInt(&ok, 10);
    if (!ok)
        v = 0;
    return ok;
}

QString ExtraitCite(QStringView texte, qsizetype n)
{
    qsizetype fin = texte.size();
    for (const char16_t c : {u'\r', u'\n'})
        if (const qsizetype p = texte.indexOf(QChar(c)); p >= 0)
            fin = std::min(fin, p);
    return fin <= n ? texte.left(fin).toString() : Abreger(texte, n);
}

QString MessageDe(const std::exception &e)
{
    if (const auto *ex = dynamic_cast<const Exception *>(&e))
        return ex->Message();
    return QString::fromLocal8Bit(e.what());
}
