#pragma once
// The profile generator of the bell form without its windows: three answers
// (the mouth diameter and the height in whole centimetres, the weight series)
// become the two wall profiles of the default bell, the alloy density and the
// level of the rotation axis, as texts to type into the form's fields.
#include <QString>

#include <functional>
#include <optional>

// The questions and the title of the generator's dialog.
extern const QString TitreGenerateur;
extern const QString QuestionsGenerateur;

// What a generation types into the form, in this order.
struct TGeneration
{
    QString profilExt; // outer profile (32 points)
    QString profilInt; // inner profile of the series (31 points)
    QString masseVol;  // "8600"
    QString zAxeRot;   // 1.2 H, "%.2f"
};

// The generation for the answers, three lines (diameter in cm, height in cm,
// series), each trimmed and read as a whole number (anything else reads 0).
// None when the diameter or the height is below 10 cm or the series is not
// 1 to 8.
std::optional<TGeneration> GenerationDepuisReponses(const QString &reponses);

// Asks for the answers through saisir (given the last answers, which it
// pre-fills and replaces on OK; false on Cancel) until they are acceptable:
// answers out of range bring the dialog back, without a message, showing what
// was just given. None when the user cancels. reponses keeps the last answers
// given, out-of-range ones included.
std::optional<TGeneration> DemanderGeneration(QString &reponses, const std::function<bool(QString &)> &saisir);
