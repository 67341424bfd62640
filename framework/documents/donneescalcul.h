#pragma once
// What the framework needs of the data of one calculation. The framework
// cannot include the application, so the application hands over its data
// class through this interface: it registers a factory at start-up, and
// TDonneesAdaptees wraps its data class (which needs no base class of ours:
// the wrapper forwards to members of the same names).
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class TCalcul;

class TDonneesCalcul
{
public:
    virtual ~TDonneesCalcul() = default;

    // Back to a new calculation, not modified.
    virtual void InitDA() = 0;
    // Reads one text form from the front of s and removes what it read.
    virtual void StrToDA(QString &s, int versionIA) = 0;
    // What the last StrToDA found damaged in its text, as a French phrase
    // ("le profil extérieur n'a pas de fin"); empty when it read whole.
    virtual QString DefautDeLecture() { return {}; }
    // The part of that damage which a text cut short at its end does not
    // explain (a number that is no number, a profile without its tag while
    // lines follow); empty when the text only stops early.
    virtual QString DefautAvantLaFin() { return DefautDeLecture(); }
    // What the last StrToDA changed in what it read so that the data are
    // what the form's fields show (a value rounded to the decimals its
    // field shows), as a French phrase without capital or final stop,
    // several joined by " ; "; empty when nothing was changed. No damage:
    // such data read whole.
    virtual QString AvisDeLecture() { return {}; }
    // The last StrToDA read exactly the text DAToStr writes for the data it
    // read (a rounding makes it false).
    virtual bool LuTelQuEcrit() { return false; }
    virtual QString DAToStr(bool dll) = 0;
    // Becomes a copy of src (same modified state); src is of the same class.
    virtual void CopierDA(TDonneesCalcul &src) = 0;
    // The text form differs from the one last loaded or saved.
    virtual bool Modified() = 0;
    virtual void ClearModified() = 0;
    // -1 the input failed validation, 0 not computed, 1 computed.
    virtual int8_t ResultatCalcul() = 0;
    virtual void SetResultatCalcul(int8_t etat) = 0;
    virtual bool ValiderDonnees() = 0;
    virtual void Calculer() = 0;
    virtual void LireFiche() = 0;
    virtual void AfficherDonnees() = 0;
    // The calculation's title (the bell's mark).
    virtual QString Repere() = 0;
    virtual bool PremierAffichageFait() = 0;
    virtual void SetPremierAffichageFait(bool fait) = 0;
    virtual void SetCalcul(TCalcul *calcul) = 0;
};

using TFabriqueDonnees = std::function<std::unique_ptr<TDonneesCalcul>()>;

// Registered once by the application; every new calculation gets its data from it.
void EnregistrerFabriqueDonnees(TFabriqueDonnees fabrique);
// New data from the registered factory; raises Exception when none is registered.
std::unique_ptr<TDonneesCalcul> CreerDonneesCalcul();

// Wraps a data class T whose members bear the names above (Repere,
// PremierAffichageFait and Calcul_ being fields, ResultatCalcul() a getter).
template <class T> class TDonneesAdaptees : public TDonneesCalcul
{
public:
    T &Donnees() { return da; }

    void InitDA() override { da.InitDA(); }
    void StrToDA(QString &s, int versionIA) override { da.StrToDA(s, versionIA); }
    QString DefautDeLecture() override
    {
        if constexpr (requires { da.DefautDeLecture(); })
            return da.DefautDeLecture();
        else
            return {};
    }
    QString DefautAvantLaFin() override
    {
        if constexpr (requires { da.DefautAvantLaFin(); })
            return da.DefautAvantLaFin();
        else
            return DefautDeLecture();
    }
    QString AvisDeLecture() override
    {
        if constexpr (requires { da.AvisDeLecture(); })
            return da.AvisDeLecture();
        else
            return {};
    }
    bool LuTelQuEcrit() override
    {
        if constexpr (requires { da.LuTelQuEcrit(); })
            return da.LuTelQuEcrit();
        else
            return false;
    }
    QString DAToStr(bool dll) override { return da.DAToStr(dll); }
    void CopierDA(TDonneesCalcul &src) override { da.CopierDA(static_cast<TDonneesAdaptees<T> &>(src).da); }
    bool Modified() override { return da.Modified(); }
    void ClearModified() override { da.ClearModified(); }
    int8_t ResultatCalcul() override { return da.ResultatCalcul(); }
    void SetResultatCalcul(int8_t etat) override { da.SetResultatCalcul(etat); }
    bool ValiderDonnees() override { return da.ValiderDonnees(); }
    void Calculer() override { da.Calculer(); }
    void LireFiche() override { da.LireFiche(); }
    void AfficherDonnees() override { da.AfficherDonnees(); }
    QString Repere() override { return da.Repere; }
    bool PremierAffichageFait() override { return da.PremierAffichageFait; }
    void SetPremierAffichageFait(bool fait) override { da.PremierAffichageFait = fait; }
    void SetCalcul(TCalcul *calcul) override { da.Calcul_ = calcul; }

private:
    T da;
};
