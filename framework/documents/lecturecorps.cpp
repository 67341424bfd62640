#include "lecturecorps.h"

#include "utility/ansi.h"
#include "utility/textes.h"

#include <algorithm>

namespace {

// The start of a tag, in the file's Windows-1252 bytes and as text.
const QByteArray prefixeOctets = QByteArrayLiteral("< d\xE9limstr ");
const QString prefixeTexte = QStringLiteral("< délimstr ");
// The same at the start of a line.
const QByteArray ligneOctets = "\r\n" + prefixeOctets;
const QString ligneTexte = QStringLiteral("\r\n") + prefixeTexte;

} // namespace

LectureCorps::LectureCorps(QStringView texte) : m_texte(texte), m_taille(texte.size()) {}

LectureCorps::LectureCorps(QByteArrayView octetsAnsi) : m_octets(octetsAnsi), m_ansi(true), m_taille(octetsAnsi.size())
{
}

qsizetype LectureCorps::finDeLigne() const
{
    const qsizetype p =
        m_ansi ? m_octets.indexOf(QByteArrayView("\r\n"), m_pos) : m_texte.indexOf(QStringView(u"\r\n"), m_pos);
    return p < 0 ? m_taille : p;
}

bool LectureCorps::blancEntre(qsizetype debut, qsizetype fin) const
{
    // Blanks and control characters are the codes up to the space, one byte
    // each in Windows-1252.
    for (qsizetype i = debut; i < fin; ++i)
        if ((m_ansi ? static_cast<unsigned char>(m_octets[i]) : m_texte[i].unicode()) > 0x20)
            return false;
    return true;
}

QString LectureCorps::texte(qsizetype debut, qsizetype fin) const
{
    if (m_ansi)
        return AnsiVersTexte(m_octets.sliced(debut, fin - debut));
    return m_texte.sliced(debut, fin - debut).toString();
}

bool LectureCorps::commenceParPrefixe(qsizetype debut, qsizetype fin) const
{
    if (m_ansi)
        return m_octets.sliced(debut, fin - debut).startsWith(prefixeOctets);
    return m_texte.sliced(debut, fin - debut).startsWith(prefixeTexte);
}

bool LectureCorps::baliseAPartirDe(qsizetype debut) const
{
    // Every line that begins with the prefix is looked at once: the search
    // goes on from the end of the line just looked at.
    qsizetype p = debut;
    while (p >= 0 && p < m_taille) {
        qsizetype fin = m_ansi ? m_octets.indexOf(QByteArrayView("\r\n"), p) : m_texte.indexOf(QStringView(u"\r\n"), p);
        if (fin < 0)
            fin = m_taille;
        if (commenceParPrefixe(p, fin) && EstBaliseDelim(texte(p, fin)))
            return true;
        if (fin >= m_taille)
            return false;
        p = m_ansi ? m_octets.indexOf(ligneOctets, fin) : m_texte.indexOf(ligneTexte, fin);
        if (p >= 0)
            p += 2;
    }
    return false;
}

bool LectureCorps::Blanc() const
{
    return blancEntre(m_pos, m_taille);
}

bool LectureCorps::LigneBlanche() const
{
    return blancEntre(m_pos, finDeLigne());
}

QString LectureCorps::Ligne()
{
    const qsizetype fin = finDeLigne();
    QString ligne = texte(m_pos, fin);
    m_pos = std::min(fin + 2, m_taille);
    return ligne;
}

QString LectureCorps::Bloc(bool &complet)
{
    // The terminator is the first line and its CR LF, searched as it stands
    // (bytes or characters, one for one).
    const qsizetype debutTag = m_pos;
    const qsizetype finTag = finDeLigne();
    m_pos = std::min(finTag + 2, m_taille);
    qsizetype fin;
    qsizetype longueur;
    if (m_ansi) {
        const QByteArray terminateur = m_octets.sliced(debutTag, finTag - debutTag).toByteArray() + "\r\n";
        fin = m_octets.indexOf(terminateur, m_pos);
        longueur = terminateur.size();
    } else {
        const QString terminateur = m_texte.sliced(debutTag, finTag - debutTag).toString() + QStringLiteral("\r\n");
        fin = m_texte.indexOf(terminateur, m_pos);
        longueur = terminateur.size();
    }
    complet = fin >= 0;
    m_baliseEnTete = commenceParPrefixe(debutTag, finTag) && EstBaliseDelim(texte(debutTag, finTag));
    m_balisesPlusLoin = !complet && baliseAPartirDe(m_pos);
    m_debutBalise = debutTag;
    m_finBalise = finTag;
    m_debutBloc = m_pos;
    m_finBloc = complet ? fin : m_taille;
    m_pos = complet ? fin + longueur : m_taille;
    return texte(m_debutBloc, m_finBloc);
}

QString LectureCorps::Reste()
{
    QString reste = texte(m_pos, m_taille);
    m_pos = m_taille;
    return reste;
}
