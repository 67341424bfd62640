#pragma once
// Readable names for the cases of a parameterized test, built from the case's
// own words: GoogleTest takes only letters, digits and '_' in a name, so the
// accents are dropped, the signs that tell cases apart (a minus sign, the
// point or comma of a number, a sign standing alone) are said in words, a
// letter beyond ASCII is given by its code and anything else becomes a '_'.
// A name never stands of digits alone (CTest would take it for an index).
#include <QChar>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <string>

inline std::string NomCas(std::initializer_list<QString> parties)
{
    std::string nom;
    auto separer = [&nom] {
        if (!nom.empty() && nom.back() != '_')
            nom += '_';
    };
    auto mot = [&](const char *m) {
        separer();
        nom += m;
        separer();
    };
    for (const QString &partie : parties) {
        separer();
        const QString texte = partie.normalized(QString::NormalizationForm_KD);
        for (qsizetype i = 0; i < texte.size(); ++i) {
            const QChar c = texte.at(i);
            const char16_t u = c.unicode();
            // A sign, or a mark inside a number; elsewhere only punctuation.
            const bool signe = i == 0 || !texte.at(i - 1).isLetterOrNumber();
            const bool dansNombre = texte.size() == 1 || (i + 1 < texte.size() && texte.at(i + 1).isDigit());
            if (u < 128 && c.isLetterOrNumber())
                nom += static_cast<char>(u);
            else if (c.category() == QChar::Mark_NonSpacing)
                continue;
            else if (u >= 128 && c.isLetterOrNumber()) {
                separer();
                nom += "u" + QString::number(u, 16).toStdString();
                separer();
            } else if (u == u'-' && signe)
                mot("moins");
            else if (u == u'+')
                mot("plus");
            else if (u == u'.' && dansNombre)
                mot("point");
            else if (u == u',' && dansNombre)
                mot("virgule");
            else if (u == u'=')
                mot("egal");
            else if (u == u'/')
                mot("barre");
            else if (u == u'%')
                mot("pc");
            else
                separer();
        }
    }
    while (!nom.empty() && nom.back() == '_')
        nom.pop_back();
    while (!nom.empty() && nom.front() == '_')
        nom.erase(nom.begin());
    if (nom.empty())
        return "vide";
    if (nom.find_first_not_of("0123456789_") == std::string::npos)
        return "n" + nom;
    return nom;
}

inline std::string NomCas(const QString &texte)
{
    return NomCas({texte});
}

inline std::string NomCas(const char *texte)
{
    return NomCas({QString::fromUtf8(texte)});
}
