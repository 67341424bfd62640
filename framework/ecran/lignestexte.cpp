/*
 * Splits a text into lines at CR, LF or CR LF.
 */
#include "lignestexte.h"

QStringList LignesTexte(const QString &texte)
{
    QStringList lignes;
    QString courante;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        if (c == u'\r' || c == u'\n') {
            lignes << courante;
            courante.clear();
            // A CR directly followed by LF ends one line, not two.
            if (c == u'\r' && i + 1 < texte.size() && texte[i + 1] == u'\n')
                ++i;
        } else {
            courante += c;
        }
    }
    // An unfinished last line is kept only when not empty, so a final break adds no line.
    if (!courante.isEmpty())
        lignes << courante;
    return lignes;
}
