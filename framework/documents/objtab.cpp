/*
 * Gives a copied tab object its new name, and keys tab names for comparison.
 */
#include "objtab.h"

#include "utility/lecteurs.h"

void TObjTab::Assign(const TObjTab &src)
{
    nomtab = src.nomtab + QStringLiteral("(2)");
}

QString CleNomOnglet(const QString &nom)
{
    QString cle = nom;
    for (QChar &c : cle)
        c = CarMinuscule(c);
    return cle;
}
