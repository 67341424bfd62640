#pragma once
// A small calculation data class for the framework's tests: a mark line, a
// value line and a delimited block, with a CRC-based modified state. A mark
// "#illisible" makes its reader fail, as a damaged text would.
#include "framework/documents/donneescalcul.h"
#include "utility/crc.h"
#include "utility/exception.h"
#include "utility/listechamps.h"
#include "utility/textes.h"

#include <stdexcept>

struct DonneesTest
{
    QString Repere;
    bool PremierAffichageFait = false;
    TCalcul *Calcul_ = nullptr;
    QString valeur;
    QString profil;
    int8_t etat = 0;
    uint32_t crc = 0, crcDsk = 0;
    int versionLue = -1;
    bool valide = true;
    int calculs = 0, affichages = 0, lectures = 0;

    void InitDA()
    {
        Repere.clear();
        valeur = QStringLiteral("0.00");
        profil.clear();
        CalCRC();
        ClearModified();
    }
    void StrToDA(QString &s, int version)
    {
        versionLue = version;
        Repere = ExtraireLigne(s);
        if (Repere == QLatin1String("#illisible"))
            throw Exception(QStringLiteral("texte illisible"));
        valeur = ExtraireLigne(s);
        profil = ExtraireDelim(s, false);
        CalCRC();
    }
    QString DAToStr(bool) const { return Repere + CRLF + valeur + CRLF + EncadrerDelim(profil, false); }
    void CopierDA(DonneesTest &src)
    {
        InitDA();
        QString t = src.DAToStr(false);
        StrToDA(t, 1);
        crc = src.crc;
        crcDsk = src.crcDsk;
    }
    void CalCRC() { crc = CalCRCChaine(DAToStr(false)); }
    bool Modified() const { return crc != crcDsk; }
    void ClearModified() { crcDsk = crc; }
    int8_t ResultatCalcul() const { return etat; }
    void SetResultatCalcul(int8_t e) { etat = e; }
    bool ValiderDonnees() { return valide; }
    void Calculer()
    {
        ++calculs;
        etat = 1;
    }
    void LireFiche()
    {
        ++lectures;
        CalCRC();
    }
    void AfficherDonnees() { ++affichages; }
};

using DonneesTestAdaptees = TDonneesAdaptees<DonneesTest>;

// A data class whose value is a number written with two decimals, as the
// bell's are: "8600" read comes back "8600.00", a line no save keeps as is.
struct DonneesChiffrees : DonneesTest
{
    void StrToDA(QString &s, int version)
    {
        DonneesTest::StrToDA(s, version);
        valeur = QString::number(valeur.toDouble(), 'f', 2);
        CalCRC();
    }
};

using DonneesChiffreesAdaptees = TDonneesAdaptees<DonneesChiffrees>;

// The test data of a calculation made by either factory. Each adapter wraps
// its own class and neither derives from the other: the calculation's adapter
// is looked up, never assumed (a cast to the wrong one is undefined).
inline DonneesTest &donneesDe(TCalcul &c)
{
    if (auto *a = dynamic_cast<DonneesTestAdaptees *>(&c.DAP()))
        return a->Donnees();
    if (auto *a = dynamic_cast<DonneesChiffreesAdaptees *>(&c.DAP()))
        return a->Donnees();
    throw std::logic_error("donneesDe : le calcul n'a pas les données des tests");
}
