#include "donneesappli.h"

#include "entrees.h"
#include "formecloche.h"
#include "utility/crc.h"
#include "utility/lecteurs.h"
#include "utility/listechamps.h"
#include "utility/nombres.h"
#include "utility/textes.h"

#include <QStringList>

#include <cmath>

namespace {

// The six inputs on their line, as the text form writes them: each with the
// decimals its value needs to read back exactly, never fewer than two, so
// that a value typed with three decimals is not rounded by a save, and a
// value of two decimals or fewer keeps the text (and the CRC) it always had.
QString LigneDesEntrees(const TData &d)
{
    QString ligne;
    for (const double v : {d.ZAxeRot, d.MasseJoug, d.ZJoug, d.MasseBattant, d.MasseVolAlliage, d.AngleBalancementDeg}) {
        if (!ligne.isEmpty())
            ligne.append(u' ');
        ligne.append(ReelVersTexteExact(v, 2));
    }
    return ligne;
}

// What a reading found damaged, each phrase with whether a text cut short
// at its end explains it (a last line or block that stops).
struct Defauts
{
    QStringList tous;
    QStringList avantLaFin;
    void Ajouter(const QString &defaut, bool parLaCoupure)
    {
        tous << defaut;
        if (!parLaCoupure)
            avantLaFin << defaut;
    }
};

// Reads the six inputs from their line: words separated by spaces, as
// LireMot takes them, each converted with "." as its decimal point; a
// missing word or one that is not a number gives 0, words after the sixth
// are ignored. mots gets the words read, without their blanks. What does
// not read whole goes to defauts as French phrases: the value that is not
// a number, a count of words other than six (too few of them explained by
// a cut when the line is the text's last, coupee).
// "NAN", "INF" and "-INF" are what the text form writes for values that are
// not finite: they read as those values, as the program wrote them, and
// are no damage.
void LireEntrees(QStringView ligne, TData &d, bool coupee, Defauts &defauts, QString (&mots)[6])
{
    QString reste = Trim(ligne.toString());
    int n = 0;
    for (; !reste.isEmpty(); ++n) {
        const QString mot = LireMot(reste);
        if (n >= 6)
            continue;
        const QStringView texte = SansBlancs(mot);
        mots[n] = texte.toString();
        double v = 0;
        if (!TexteEcritVersReel(texte, v))
            defauts.Ajouter(QString::fromUtf8(EntreesCloche[n].nom) + QStringLiteral(" « ") + texte.toString() +
                                QStringLiteral(" » n'est pas un nombre"),
                            false);
        d.*EntreesCloche[n].valeur = v;
    }
    for (int k = n; k < 6; ++k) {
        d.*EntreesCloche[k].valeur = 0;
        mots[k].clear();
    }
    if (n == 0)
        defauts.Ajouter(QStringLiteral("la ligne des six valeurs est vide"), coupee);
    else if (n < 6)
        defauts.Ajouter(QStringLiteral("la ligne des six valeurs n'en compte que %1").arg(n), coupee);
    else if (n > 6)
        defauts.Ajouter(QStringLiteral("la ligne des six valeurs en compte %1").arg(n), false);
}

// The usual case told without formatting anything: a plain decimal
// ("-", digits, ".", digits) of fifteen digits at most, with no more
// decimals other than zeros than the pattern "%.Nf" shows, is a value its
// field shows as it stands (fifteen digits come back whole through a
// double).
bool montreeTelleQuelle(QStringView mot, const char *motif)
{
    const QLatin1StringView m(motif);
    if (m.size() != 4 || !m.startsWith(QLatin1StringView("%.")) || !m.endsWith(u'f') || m[2] < u'0' || m[2] > u'9')
        return false;
    const qsizetype decimales = m[2].unicode() - u'0';
    if (mot.startsWith(u'-'))
        mot = mot.sliced(1);
    const qsizetype point = mot.indexOf(u'.');
    // Zeros that end the decimals are no decimals ("8600.00" shows as 8600).
    if (point >= 0) {
        qsizetype fin = mot.size();
        while (fin > point + 1 && mot[fin - 1] == u'0')
            --fin;
        if (fin - point - 1 > decimales)
            return false;
    }
    qsizetype chiffres = 0;
    for (qsizetype i = 0; i < mot.size(); ++i) {
        if (i == point)
            continue;
        if (mot[i] < u'0' || mot[i] > u'9')
            return false;
        ++chiffres;
    }
    return chiffres > 0 && chiffres <= 15;
}

// Each input read as the value its field shows: a field rounds what it is
// given to the decimals it shows, and the document keeps the value shown,
// so a value written with more decimals (by hand, by another program)
// would be computed with figures that show nowhere, and lost at the first
// edit of another field. What changed is said, one French phrase each,
// quoting the word read (mots) and the value shown.
QStringList ArrondirCommeLesChamps(TData &d, const QString (&mots)[6])
{
    QStringList avis;
    for (size_t k = 0; k < EntreesCloche.size(); ++k) {
        const TEntreeCloche &e = EntreesCloche[k];
        double &v = d.*e.valeur;
        if (montreeTelleQuelle(mots[k], e.motif))
            continue;
        const QString motif = QString::fromLatin1(e.motif);
        const double montree = ValeurMontree(v, motif);
        if (montree == v || !std::isfinite(v))
            continue;
        avis << QString::fromUtf8(e.nom) + QStringLiteral(" « ") + mots[k] +
                    (e.feminin ? QStringLiteral(" » est arrondie à ") : QStringLiteral(" » est arrondi à ")) +
                    Format(motif, {v}) + QStringLiteral(", les décimales que son champ montre");
        v = montree;
    }
    return avis;
}

// A number as "%.2f" writes it and reads back to the same text: an optional
// "-", digits without a leading zero (one "0" alone before the point), ".",
// two decimals, fifteen digits at most. A zero with its sign is left to the
// full check. Such a number reads back exactly from its two decimals, so the
// text form writes it as it stands.
bool ecritEnDeuxDecimales(QStringView t)
{
    qsizetype i = t.startsWith(u'-') ? 1 : 0;
    const qsizetype point = t.indexOf(u'.');
    const qsizetype entiers = point - i;
    if (point < 0 || entiers < 1 || t.size() - point != 3 || entiers + 2 > 15)
        return false;
    if (entiers > 1 && t[i] == u'0')
        return false;
    bool nul = true;
    for (; i < t.size(); ++i) {
        if (i == point)
            continue;
        if (t[i] < u'0' || t[i] > u'9')
            return false;
        nul = nul && t[i] == u'0';
    }
    return !(nul && t.startsWith(u'-'));
}

// The line of the six inputs is the one the text form writes for the values
// read from it.
bool entreesTellesQuEcrites(QStringView ligne, const TData &d)
{
    int nombres = 0;
    for (const QStringView mot : ligne.tokenize(u' ')) {
        if (++nombres > 6 || !ecritEnDeuxDecimales(mot))
            return ligne == LigneDesEntrees(d);
    }
    return nombres == 6 || ligne == LigneDesEntrees(d);
}

// Lines and delimited blocks read from the front of a text without copying
// it, as ExtraireLigne and ExtraireDelim read them; it also tells whether
// what was read is exactly what the text form writes back.
class LectureTexte
{
public:
    explicit LectureTexte(const QString &s) : m_debut(s), m_reste(s) {}

    // The next line without its CR LF (the whole rest when none is left).
    QStringView Ligne()
    {
        const qsizetype p = m_reste.indexOf(CRLF);
        Verifier(p >= 0);
        m_sansFin = p < 0;
        const QStringView ligne = p < 0 ? m_reste : m_reste.left(p);
        m_reste = p < 0 ? QStringView() : m_reste.mid(p + CRLF.size());
        return ligne;
    }
    // The last line taken had no CR LF: it was the text's last.
    bool SansFin() const { return m_sansFin; }

    // The next block: its first line, whatever it is, ends it. A block that
    // does not begin with a tag, or whose end is missing, is damaged: what
    // it then holds is read all the same, and the damage named after quoi.
    // A text that stops before the block, in its tag or in its value may
    // have been cut short there.
    QString Bloc(const QString &quoi, Defauts &defauts)
    {
        const bool fini = m_reste.isEmpty();
        const QStringView tag = Ligne();
        const bool tagCoupe = m_sansFin;
        const QString terminateur = tag.toString() + CRLF;
        const qsizetype p = m_reste.indexOf(terminateur);
        Verifier(p >= 0);
        const QStringView valeur = p < 0 ? m_reste : m_reste.left(p);
        m_reste = p < 0 ? QStringView() : m_reste.mid(p + terminateur.size());
        Verifier(m_telQuEcrit && tag == BaliseDelim(valeur));
        if (!fini && !m_blocAbime) {
            m_blocAbime = true;
            if (!tag.startsWith(QStringLiteral("< délimstr ")) || !tag.endsWith(QStringLiteral(" >")))
                defauts.Ajouter(quoi + QStringLiteral(" ne commence pas par sa balise"), tagCoupe);
            else if (p < 0)
                defauts.Ajouter(quoi + QStringLiteral(" n'a pas de fin"), true);
            else
                m_blocAbime = false;
        }
        return valeur.toString();
    }

    // A block was damaged; the first one took what followed it.
    bool BlocAbime() const { return m_blocAbime; }
    // Nothing is left to read.
    bool Fini() const { return m_reste.isEmpty(); }
    void Verifier(bool conforme) { m_telQuEcrit = m_telQuEcrit && conforme; }
    bool TelQuEcrit() const { return m_telQuEcrit; }
    // What was read so far.
    QStringView Lu() const { return m_debut.left(m_debut.size() - m_reste.size()); }

private:
    QStringView m_debut;
    QStringView m_reste;
    bool m_telQuEcrit = true;
    bool m_sansFin = false;
    // Only the first damaged block is named: the blocks after it are read
    // from what it left.
    bool m_blocAbime = false;
};

} // namespace

TDonneesAppli::~TDonneesAppli()
{
    if (FormeCloche)
        FormeCloche->OublierDonnees(this);
}

void TDonneesAppli::InitDA()
{
    Indice.clear();
    DateIndice.clear();
    Repere.clear();
    Data = TData{};
    Data.MasseVolAlliage = 8600.0;
    // Every new calculation has the same text form: its CRC is taken once.
    static const uint32_t crcNouveau = CalCRCChaine(DAToStr(false));
    DA_CRC = crcNouveau;
    ClearModified();
}

void TDonneesAppli::StrToDA(QString &S, int32_t versionIA)
{
    (void)versionIA; // every version has this layout
    Lire(S, true);
}

void TDonneesAppli::Lire(QString &S, bool commeLesChamps)
{
    // Read through a view, then removed from S at once. When the text read
    // is exactly the one DAToStr writes back (every file this program
    // wrote), its CRC is taken on it as it stands instead of on a text form
    // rebuilt for the purpose.
    LectureTexte lecture(S);
    Defauts defauts;
    // A text that stops before one of its parts lacks it and all that
    // follows: the first part missing is named, which a text cut short
    // explains (unless a damaged block took the rest).
    bool manqueDit = false;
    const auto manque = [&](const char *partie) {
        if (lecture.Fini() && !manqueDit && !lecture.BlocAbime())
            defauts.Ajouter(QStringLiteral("le texte s'arrête avant ") + QString::fromUtf8(partie), true);
        manqueDit = manqueDit || lecture.Fini();
    };
    Indice = lecture.Ligne().toString();
    DateIndice = lecture.Ligne().toString();
    Repere = lecture.Ligne().toString();
    manque("la ligne des six valeurs");
    const bool ligneLue = !lecture.Fini();
    const QStringView nombres = lecture.Ligne();
    // A line that is not there is said missing above, not empty.
    Defauts sansLigne;
    QString mots[6];
    LireEntrees(nombres, Data, lecture.SansFin(), ligneLue ? defauts : sansLigne, mots);
    // Rounded, the data are no longer those the text writes back (which
    // the quick look at the line's layout cannot see).
    const QStringList avis = commeLesChamps ? ArrondirCommeLesChamps(Data, mots) : QStringList();
    lecture.Verifier(avis.isEmpty() && entreesTellesQuEcrites(nombres, Data));
    manque("le profil extérieur");
    Data.GeomExtTxt = lecture.Bloc(QStringLiteral("le profil extérieur"), defauts);
    Data.GeomExt = LireProfil(Data.GeomExtTxt);
    manque("le profil intérieur");
    Data.GeomIntTxt = lecture.Bloc(QStringLiteral("le profil intérieur"), defauts);
    Data.GeomInt = LireProfil(Data.GeomIntTxt);
    FDefautLecture = defauts.tous.join(QStringLiteral(" ; "));
    FDefautAvantLaFin = defauts.avantLaFin.join(QStringLiteral(" ; "));
    FAvisLecture = avis.join(QStringLiteral(" ; "));
    FLuTelQuEcrit = lecture.TelQuEcrit();
    if (lecture.TelQuEcrit())
        DA_CRC = CalCRCChaine(lecture.Lu());
    else
        CalCRC();
    S.remove(0, lecture.Lu().size());
}

QString TDonneesAppli::DAToStr(bool dll) const
{
    (void)dll;
    const TData &d = Data;
    const QString ext = BaliseDelim(d.GeomExtTxt);
    const QString in = BaliseDelim(d.GeomIntTxt);
    const QString entrees = LigneDesEntrees(d);
    QString s;
    s.reserve(Indice.size() + DateIndice.size() + Repere.size() + entrees.size() + d.GeomExtTxt.size() +
              d.GeomIntTxt.size() + 2 * (ext.size() + in.size()) + 16);
    // A line field holding a line end (CR LF, or a CR or LF alone) would
    // shift every line after it when read back: each is written as one space.
    s.append(SurUneLigne(Indice)).append(CRLF).append(SurUneLigne(DateIndice)).append(CRLF);
    s.append(SurUneLigne(Repere)).append(CRLF).append(entrees).append(CRLF);
    s.append(ext).append(CRLF).append(d.GeomExtTxt).append(ext).append(CRLF);
    s.append(in).append(CRLF).append(d.GeomIntTxt).append(in).append(CRLF);
    return s;
}

void TDonneesAppli::CopierDA(const TDonneesAppli &DA)
{
    // Everything is taken from DA before this object is reset, so that a copy
    // onto itself keeps its data.
    QString texte = DA.DAToStr(false);
    const uint32_t crc = DA.DA_CRC;
    const uint32_t crcDsk = DA.DA_CRCdsk;
    InitDA();
    // A copy is the source as it stands: nothing is rounded on the way.
    Lire(texte, false);
    DA_CRC = crc;
    DA_CRCdsk = crcDsk;
}

void TDonneesAppli::CalCRC()
{
    DA_CRC = CalCRCChaine(DAToStr(false));
}

void TDonneesAppli::ClearModified()
{
    DA_CRCdsk = DA_CRC;
}

void TDonneesAppli::AfficherDonnees()
{
    struct Drapeau
    {
        bool &b;
        ~Drapeau() { b = false; }
    } garde{FAffichageEnCours};
    FAffichageEnCours = true;
    if (FormeCloche)
        FormeCloche->AfficherDonnees(*this);
}

void TDonneesAppli::LireFiche()
{
    if (FormeCloche)
        FormeCloche->LireFiche(*this);
    CalCRC();
}

bool TDonneesAppli::ValiderDonnees()
{
    return FormeCloche ? FormeCloche->ValiderDonnees(*this) : false;
}

void TDonneesAppli::Calculer()
{
    if (FormeCloche)
        FormeCloche->Calculer(*this);
}
