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
    CalCRC();
    ClearModified();
}

void TDonneesAppli::StrToDA(QString &S, int32_t versionIA)
{
    (void)versionIA; // every version has this layout
    Indice = ExtraireLigne(S);
    DateIndice = ExtraireLigne(S);
    Repere = ExtraireLigne(S);
    QString ligne = Trim(ExtraireLigne(S));
    Data.ZAxeRot = LireMotReel(ligne);
    Data.MasseJoug = LireMotReel(ligne);
    Data.ZJoug = LireMotReel(ligne);
    Data.MasseBattant = LireMotReel(ligne);
    Data.MasseVolAlliage = LireMotReel(ligne);
    Data.AngleBalancementDeg = LireMotReel(ligne);
    Data.GeomExtTxt = ExtraireDelim(S, false);
    Data.GeomExt = LireProfil(Data.GeomExtTxt);
    Data.GeomIntTxt = ExtraireDelim(S, false);
    Data.GeomInt = LireProfil(Data.GeomIntTxt);
    CalCRC();
}

QString TDonneesAppli::DAToStr(bool dll) const
{
    (void)dll;
    const TData &d = Data;
    QString s = UneLigne(Indice) + CRLF + UneLigne(DateIndice) + CRLF + UneLigne(Repere) + CRLF;
    s += Format(QStringLiteral("%.2f %.2f %.2f %.2f %.2f %.2f"),
                {d.ZAxeRot, d.MasseJoug, d.ZJoug, d.MasseBattant, d.MasseVolAlliage, d.AngleBalancementDeg});
    s += CRLF;
    s += EncadrerDelim(d.GeomExtTxt, false);
    s += EncadrerDelim(d.GeomIntTxt, false);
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
