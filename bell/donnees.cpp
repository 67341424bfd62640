#include "donnees.h"

#include "utility/lecteurs.h"

TAryPtsParoi LireProfil(const QString &s)
{
    TAryPtsParoi points;
    // Lines end with CR LF; a bare LF (text pasted from elsewhere) ends a line
    // too, its CR, when there is one, going with the trimmed blanks.
    qsizetype debut = 0;
    while (debut < s.size()) {
        qsizetype fin = s.indexOf(u'\n', debut);
        if (fin < 0)
            fin = s.size();
        QString ligne = Trim(s.mid(debut, fin - debut));
        debut = fin + 1;
        if (ligne.isEmpty() || ligne.startsWith(u';'))
            continue;
        TPtParoi p;
        p.ray = LireMotReel(ligne);
        p.niv = LireMotReel(ligne);
        // What remains is the comment behind the ";" that introduces it (the
        // first character is dropped whatever it is).
        p.comm = ligne.mid(1);
        points.push_back(std::move(p));
    }
    return points;
}
