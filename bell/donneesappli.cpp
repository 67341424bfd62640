#include "donneesappli.h"

#include "formecloche.h"
#include "utility/crc.h"
#include "utility/lecteurs.h"
#include "utility/listechamps.h"
#include "utility/nombres.h"
#include "utility/textes.h"

namespace {

// A line field holding CR LF would shift every line after it when read back:
// the pair is written as one space.
QString UneLigne(const QString &s)
{
    if (!s.contains(CRLF))
        return s;
    QString r = s;
    return r.replace(CRLF, QStringLiteral(" "));
}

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
        const QStringView ligne = p < 0 ? m_reste : m_reste.left(p);
        m_reste = p < 0 ? QStringView() : m_reste.mid(p + CRLF.size());
        return ligne;
    }

    // The next block: its first line, whatever it is, ends it. A block that
    // does not begin with a tag, or whose end is missing, is damaged: what
    // it then holds is read all the same, and the damage named after quoi.
    QString Bloc(const QString &quoi)
    {
        const bool fini = m_reste.isEmpty();
        const QStringView tag = Ligne();
        const QString terminateur = tag.toString() + CRLF;
        const qsizetype p = m_reste.indexOf(terminateur);
        Verifier(p >= 0);
        const QStringView valeur = p < 0 ? m_reste : m_reste.left(p);
        m_reste = p < 0 ? QStringView() : m_reste.mid(p + terminateur.size());
        Verifier(m_telQuEcrit && tag == BaliseDelim(valeur));
        if (!fini && m_defaut.isEmpty()) {
            if (!tag.startsWith(QStringLiteral("< délimstr ")) || !tag.endsWith(QStringLiteral(" >")))
                m_defaut = quoi + QStringLiteral(" ne commence pas par sa balise");
            else if (p < 0)
                m_defaut = quoi + QStringLiteral(" n'a pas de fin");
        }
        return valeur.toString();
    }

    void Verifier(bool conforme) { m_telQuEcrit = m_telQuEcrit && conforme; }
    bool TelQuEcrit() const { return m_telQuEcrit; }
    // The first damaged block met, named; empty when none.
    const QString &Defaut() const { return m_defaut; }
    // What was read so far.
    QStringView Lu() const { return m_debut.left(m_debut.size() - m_reste.size()); }

private:
    QStringView m_debut;
    QStringView m_reste;
    bool m_telQuEcrit = true;
    QString m_defaut;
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
    // Read through a view, then removed from S at once. When the text read
    // is exactly the one DAToStr writes back (every file this program
    // wrote), its CRC is taken on it as it stands instead of on a text form
    // rebuilt for the purpose.
    LectureTexte lecture(S);
    Indice = lecture.Ligne().toString();
    DateIndice = lecture.Ligne().toString();
    Repere = lecture.Ligne().toString();
    const QStringView nombres = lecture.Ligne();
    QString ligne = Trim(nombres.toString());
    Data.ZAxeRot = LireMotReel(ligne);
    Data.MasseJoug = LireMotReel(ligne);
    Data.ZJoug = LireMotReel(ligne);
    Data.MasseBattant = LireMotReel(ligne);
    Data.MasseVolAlliage = LireMotReel(ligne);
    Data.AngleBalancementDeg = LireMotReel(ligne);
    lecture.Verifier(entreesTellesQuEcrites(nombres, Data));
    Data.GeomExtTxt = lecture.Bloc(QStringLiteral("le profil extérieur"));
    Data.GeomExt = LireProfil(Data.GeomExtTxt);
    Data.GeomIntTxt = lecture.Bloc(QStringLiteral("le profil intérieur"));
    Data.GeomInt = LireProfil(Data.GeomIntTxt);
    FDefautLecture = lecture.Defaut();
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
    s.append(UneLigne(Indice)).append(CRLF).append(UneLigne(DateIndice)).append(CRLF);
    s.append(UneLigne(Repere)).append(CRLF).append(entrees).append(CRLF);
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
    StrToDA(texte, 1);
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
