#pragma once
// One bell calculation: its mark and revision texts, its data record, its text
// form and its modified state, which follows a CRC of that text form. Display,
// read-back, validation and computation are the bell form's (formecloche.h).
#include "donnees.h"

#include <QString>

#include <cstdint>

class TCalcul;

class TDonneesAppli
{
public:
    TDonneesAppli() { InitDA(); }
    ~TDonneesAppli();
    TDonneesAppli(const TDonneesAppli &) = delete;
    TDonneesAppli &operator=(const TDonneesAppli &) = delete;

    // A new calculation: texts, inputs, profiles, results and curves emptied,
    // the alloy at 8600 kg/m3, not modified. The calculation state, the
    // validation outcome, the owner and the display flags are kept.
    void InitDA();

    // Reads one text form from the front of S and removes it from S; what
    // follows stays for the caller. Never fails: missing lines give empty texts,
    // missing or unreadable numbers 0, a missing block an empty profile. The
    // results and curves are kept. versionIA is accepted for the older layouts,
    // which all read the same way.
    // Each input is rounded to the decimals its field shows (entrees.h),
    // as the field rounds it: the data are what the form shows.
    void StrToDA(QString &S, int32_t versionIA);
    // What the last StrToDA changed in what it read so that the data are
    // what the fields show, as a French phrase without capital or final
    // stop, one part an input, joined by " ; " ("la masse du battant
    // « 95.40 » est arrondie à 95, les décimales que son champ montre");
    // empty when nothing was changed. A rounding is no damage:
    // DefautDeLecture does not name it.
    const QString &AvisDeLecture() const { return FAvisLecture; }
    // The last StrToDA read exactly the text DAToStr writes for the data it
    // read: false after a rounding, a damage, or any other layout.
    bool LuTelQuEcrit() const { return FLuTelQuEcrit; }
    // What the last StrToDA found damaged, as a French phrase: an input that
    // is not a number or a line of inputs without its six values (what
    // reads is taken all the same), a profile block without its tag or
    // without its end, which then took in what followed it; empty when the
    // text read whole.
    // A text that stops before one of its parts says which ("le texte
    // s'arrête avant le profil extérieur").
    const QString &DefautDeLecture() const { return FDefautLecture; }
    // The part of it that a text cut short at its end does not explain: a
    // value that is no number, a block without its tag while lines follow.
    const QString &DefautAvantLaFin() const { return FDefautAvantLaFin; }

    // The text form: the index, the date and the mark, one line each; the six
    // inputs on one line, each with the decimals it needs to read back
    // exactly and never fewer than two; the outer then the inner profile
    // text, each as a delimited block. Lines end with CR LF. dll is accepted
    // and not consulted.
    QString DAToStr(bool dll = false) const;

    // Makes this calculation a copy of DA through its text form (the inputs,
    // the texts and the profiles; no result, no curve), with the same
    // modified state as DA.
    void CopierDA(const TDonneesAppli &DA);

    // The CRC of the current text form; ClearModified takes it as the saved one.
    void CalCRC();
    void ClearModified();
    bool Modified() const { return DA_CRC != DA_CRCdsk; }
    uint32_t CRC() const { return DA_CRC; }

    // 0 not computed, -1 data refused (the tab is drawn red), 1 computed.
    void SetResultatCalcul(int8_t etat) { FResultatCalcul = etat; }
    int8_t ResultatCalcul() const { return FResultatCalcul; }

    // Through the bell form; without a form they do nothing (ValiderDonnees
    // then answers false). LireFiche ends with CalCRC.
    void AfficherDonnees();
    void LireFiche();
    bool ValiderDonnees();
    void Calculer();

    // True while the form is displaying this calculation.
    bool AffichageEnCours() const { return FAffichageEnCours; }

    bool DonneesValides = false;
    TCalcul *Calcul_ = nullptr; // the owning calculation, set by its creator
    bool PremierAffichageFait = false;
    QString Indice;     // revision index, kept as read
    QString DateIndice; // revision date, kept as read
    QString Repere;     // the bell's mark, title of its calculation note
    TData Data;

private:
    // StrToDA, rounding the inputs as their fields show them when
    // commeLesChamps (a copy takes them as they stand).
    void Lire(QString &S, bool commeLesChamps);

    uint32_t DA_CRCdsk = 0; // CRC of the text form as last loaded or saved
    uint32_t DA_CRC = 0;    // CRC of the current text form
    bool FAffichageEnCours = false;
    int8_t FResultatCalcul = 0;
    QString FDefautLecture;
    QString FDefautAvantLaFin;
    QString FAvisLecture;
    bool FLuTelQuEcrit = false;
};
