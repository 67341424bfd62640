/*
 * Turns the generator dialog's three answers into the default bell's profiles, alloy density and
 * axis level, and asks again while the answers are out of range.
 */
#include "bell/generateur.h"

#include "bell/profilsdefaut.h"
#include "utility/lecteurs.h"
#include "utility/nombres.h"

const QString TitreGenerateur = QStringLiteral("générer par D/H");
const QString QuestionsGenerateur =
    QStringLiteral("Diamètre bouche (en cm)$Hauteur bouche-cerveau (hors anses) (en cm)$Série (1=légère .. 8=lourde)");

std::optional<TGeneration> GenerationDepuisReponses(const QString &reponses)
{
    QString s = reponses;
    const int32_t dCm = LireLigneEntier(s);
    const int32_t hCm = LireLigneEntier(s);
    const int32_t serie = LireLigneEntier(s);
    if (dCm < 10 || hCm < 10 || serie < 1 || serie > 8)
        return std::nullopt;
    // The default profiles are scaled in metres held as 32-bit floats.
    const float D = static_cast<float>(dCm / 100.0);
    const float H = static_cast<float>(hCm / 100.0);
    TGeneration g;
    g.profilExt = ProfilExtDefaut(D, H);
    g.profilInt = ProfilIntDefaut(D, H, serie);
    g.masseVol = QStringLiteral("8600");
    // With a height of 80 cm, H is 0.8 m and the axis level reads "0.96".
    g.zAxeRot = Format(QStringLiteral("%.2f"), {static_cast<double>(H) * 1.2});
    return g;
}

std::optional<TGeneration> DemanderGeneration(QString &reponses, const std::function<bool(QString &)> &saisir)
{
    // Out-of-range answers loop back to saisir, with reponses still holding them; only a cancel
    // ends without a generation.
    while (saisir(reponses)) {
        if (std::optional<TGeneration> g = GenerationDepuisReponses(reponses))
            return g;
    }
    return std::nullopt;
}
