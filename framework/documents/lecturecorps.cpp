#include "lecturecorps.h"

#include "utility/ansi.h"
#include "utility/textes.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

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

qsizetype LectureCorps::finDeLigneDe(qsizetype debut) const
{
    const qsizetype p =
        m_ansi ? m_octets.indexOf(QByteArrayView("\r\n"), debut) : m_texte.indexOf(QStringView(u"\r\n"), debut);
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

qsizetype LectureCorps::longueurBalise(qsizetype debut, qsizetype fin) const
{
    if (!commenceParPrefixe(debut, fin))
        return 0;
    // A tag holds one ">", its last character.
    const qsizetype chevron =
        m_ansi ? m_octets.sliced(debut, fin - debut).indexOf('>') : m_texte.sliced(debut, fin - debut).indexOf(u'>');
    if (chevron < 0 || !EstBaliseDelim(texte(debut, debut + chevron + 1)))
        return 0;
    return chevron + 1;
}

qsizetype LectureCorps::prochainLF(qsizetype debut) const
{
    const qsizetype lf = m_ansi ? m_octets.indexOf('\n', debut) : m_texte.indexOf(u'\n', debut);
    return lf < 0 ? m_taille : lf;
}

bool LectureCorps::baliseA(qsizetype debut) const
{
    const qsizetype fin = finDeLigneDe(debut);
    return commenceParPrefixe(debut, fin) && EstBaliseDelim(texte(debut, fin));
}

qsizetype LectureCorps::prochaineBalise(qsizetype debut, bool enDebutDeLigne) const
{
    // Every line that begins with the prefix is looked at once: the search
    // goes on from the end of the line just looked at.
    qsizetype p = debut;
    while (p >= 0 && p < m_taille) {
        if (enDebutDeLigne && baliseA(p))
            return p;
        if (!enDebutDeLigne) {
            p = m_ansi ? m_octets.indexOf(prefixeOctets, p) : m_texte.indexOf(prefixeTexte, p);
            if (p < 0)
                return -1;
            if (baliseA(p))
                return p;
            ++p;
            continue;
        }
        const qsizetype fin = finDeLigneDe(p);
        if (fin >= m_taille)
            return -1;
        p = m_ansi ? m_octets.indexOf(ligneOctets, fin) : m_texte.indexOf(ligneTexte, fin);
        if (p >= 0)
            p += 2;
    }
    return -1;
}

bool LectureCorps::enDebutDeLigne(qsizetype p) const
{
    return p == 0 || (m_ansi ? m_octets[p - 1] == '\n' : m_texte[p - 1] == u'\n');
}

bool LectureCorps::baliseAPartirDe(qsizetype debut) const
{
    return prochaineBalise(debut, true) >= 0;
}

qsizetype LectureCorps::chercherTerminateur(qsizetype debutTag, qsizetype finTag, qsizetype depuis,
                                            qsizetype &longueur) const
{
    // The terminator is searched as it stands (bytes or characters, one for one).
    if (m_ansi) {
        const QByteArray terminateur = m_octets.sliced(debutTag, finTag - debutTag).toByteArray() + "\r\n";
        longueur = terminateur.size();
        return m_octets.indexOf(terminateur, depuis);
    }
    const QString terminateur = m_texte.sliced(debutTag, finTag - debutTag).toString() + QStringLiteral("\r\n");
    longueur = terminateur.size();
    return m_texte.indexOf(terminateur, depuis);
}

qsizetype LectureCorps::finDesBlocs(qsizetype debut, std::unordered_map<qsizetype, qsizetype> &deja) const
{
    // The readings tried from different tags meet at the same blocks: each
    // block start is followed once, so a long damaged body is not read over
    // and over again.
    std::vector<qsizetype> parcourus;
    qsizetype p = debut;
    qsizetype resultat = -1;
    while (resultat < 0) {
        while (p < m_taille && blancEntre(p, finDeLigneDe(p)))
            p = apres(finDeLigneDe(p));
        if (p >= m_taille) {
            resultat = m_taille;
        } else if (const auto connu = deja.find(p); connu != deja.end()) {
            resultat = connu->second;
        } else if (!baliseA(p)) {
            resultat = p;
        } else {
            parcourus.push_back(p);
            const qsizetype fin = finDeLigneDe(p);
            qsizetype longueur = 0;
            const qsizetype terminateur = chercherTerminateur(p, fin, apres(fin), longueur);
            if (terminateur < 0)
                resultat = p;
            else
                p = terminateur + longueur;
        }
    }
    for (const qsizetype q : parcourus)
        deja[q] = resultat;
    return resultat;
}

LectureCorps::PartieEndommagee LectureCorps::PrendrePartieEndommagee()
{
    PartieEndommagee partie;
    const qsizetype debut = m_pos;
    const qsizetype finPremiere = finDeLigne();
    const qsizetype suite = apres(finPremiere);
    partie.premiereLigne = texte(debut, finPremiere);
    // Each tag that follows is tried as the damaged block's closing tag and,
    // when it begins a line, as the next block's opening tag; the first of
    // the farthest readings wins. A tag inside the damaged block's own text
    // (a profile of its own) leaves the tags after it paired the wrong way
    // round: the blocks read from there stop early. A closing tag follows
    // its value at once, which need not end with a line break.
    std::unordered_map<qsizetype, qsizetype> deja;
    qsizetype meilleur = -1;
    qsizetype finTexte = m_taille;
    qsizetype reprise = m_taille;
    // The closing tag may end the first line itself, right after the value.
    for (qsizetype x = prochaineBalise(std::min(debut + 1, m_taille), false); x >= 0 && meilleur < m_taille;) {
        const qsizetype finX = finDeLigneDe(x);
        if (enDebutDeLigne(x)) {
            if (const qsizetype lu = finDesBlocs(x, deja); lu > meilleur) {
                meilleur = lu;
                finTexte = x;
                reprise = x;
                partie.fermee = false;
            }
            if (meilleur >= m_taille)
                break;
        }
        if (const qsizetype lu = finDesBlocs(apres(finX), deja); lu > meilleur) {
            meilleur = lu;
            finTexte = x;
            reprise = apres(finX);
            partie.fermee = true;
        }
        if (finX >= m_taille)
            break;
        x = prochaineBalise(apres(finX), false);
    }
    partie.finDuCorps = meilleur < 0;
    if (finTexte < finPremiere)
        partie.premiereLigne = texte(debut, finTexte);
    partie.suite = texte(suite, std::max(suite, finTexte));
    m_pos = reprise;
    return partie;
}

bool LectureCorps::LigneEstBalise() const
{
    return m_pos < m_taille && baliseA(m_pos);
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
    // The terminator is the first line and its CR LF.
    const qsizetype debutTag = m_pos;
    qsizetype finTag = finDeLigne();
    qsizetype suite = apres(finTag);
    m_baliseEnTete = commenceParPrefixe(debutTag, finTag) && EstBaliseDelim(texte(debutTag, finTag));
    m_finsLF = false;
    m_debutApresOuverture = m_finApresOuverture = m_debutApresFin = m_finApresFin = 0;
    // A tag whose line ends with LF alone: an editor turned the block's
    // lines to LF (a whole line up to CR LF would hold the block).
    if (!m_baliseEnTete) {
        const qsizetype lf = prochainLF(debutTag);
        if (lf > debutTag && lf < finTag && commenceParPrefixe(debutTag, lf) && EstBaliseDelim(texte(debutTag, lf))) {
            finTag = lf;
            suite = lf + 1;
            m_baliseEnTete = true;
            m_finsLF = true;
        }
    }
    // A tag that text follows on its line (no mere blanks, which a damaged
    // tag may have): the tag opens the block all the same.
    if (!m_baliseEnTete) {
        const qsizetype n = longueurBalise(debutTag, finTag);
        if (n > 0 && !blancEntre(debutTag + n, finTag) && prochainLF(debutTag) >= finTag) {
            m_debutApresOuverture = debutTag + n;
            m_finApresOuverture = finTag;
            finTag = debutTag + n;
            m_baliseEnTete = true;
        }
    }
    m_pos = suite;
    qsizetype longueur = 0;
    qsizetype fin = chercherTerminateur(debutTag, finTag, m_pos, longueur);
    if (m_baliseEnTete) {
        // A value never holds its tag: where the tag first comes again, it
        // ends the block. Followed there by LF alone, the block's lines
        // were turned to LF; by text, that text follows the block on the
        // closing tag's line.
        const qsizetype tag = chercherTag(debutTag, finTag, m_pos);
        const qsizetype apresTag = tag + (finTag - debutTag);
        // A CR alone after it at the end of the body is its line end, the
        // file cut in it: the block is read as one the file stops in.
        const bool finCoupee = apresTag + 1 == m_taille && caractere(apresTag) == u'\r';
        if (tag >= 0 && (fin < 0 || tag < fin) && apresTag < m_taille && !finCoupee) {
            const qsizetype lf = prochainLF(apresTag);
            fin = tag;
            longueur = std::min(lf + 1, m_taille) - tag;
            if (lf == apresTag) {
                m_finsLF = true;
            } else {
                m_debutApresFin = apresTag;
                m_finApresFin = lf > apresTag && lf < m_taille && caractere(lf - 1) == u'\r' ? lf - 1 : lf;
            }
        }
    }
    complet = fin >= 0;
    m_balisesPlusLoin = (!complet || !m_baliseEnTete) && baliseAPartirDe(m_pos);
    m_debutBalise = debutTag;
    m_finBalise = finTag;
    m_debutBloc = m_pos;
    m_finBloc = complet ? fin : m_taille;
    m_pos = complet ? fin + longueur : m_taille;
    return DernierBloc();
}

QString LectureCorps::DernierBloc() const
{
    QString valeur = texte(m_debutBloc, m_finBloc);
    if (m_finsLF)
        valeur = LignesEnCRLF(valeur);
    return valeur;
}

qsizetype LectureCorps::chercherTag(qsizetype debutTag, qsizetype finTag, qsizetype depuis) const
{
    if (m_ansi)
        return m_octets.indexOf(m_octets.sliced(debutTag, finTag - debutTag), depuis);
    return m_texte.indexOf(m_texte.sliced(debutTag, finTag - debutTag), depuis);
}

QString LignesEnCRLF(const QString &texte)
{
    QString r;
    r.reserve(texte.size() + texte.count(u'\n'));
    for (qsizetype i = 0; i < texte.size(); ++i) {
        if (texte[i] == u'\n' && (i == 0 || texte[i - 1] != u'\r'))
            r.append(u'\r');
        r.append(texte[i]);
    }
    return r;
}

QString LectureCorps::Reste()
{
    QString reste = texte(m_pos, m_taille);
    m_pos = m_taille;
    return reste;
}
