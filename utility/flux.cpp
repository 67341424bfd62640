#include "flux.h"

#include "exception.h"

#include <QIODevice>

namespace {
// Lines are looked for in slices of this many bytes.
constexpr qint64 TailleTranche = 255;
} // namespace

QByteArray LireLigneFlux(QIODevice &flux, bool &terminee)
{
    QByteArray ligne;
    terminee = false;
    for (;;) {
        // peek() leaves the position alone, so only what the line uses is consumed,
        // and the byte after the CR is skipped without ever seeking past the end.
        const QByteArray tranche = flux.peek(TailleTranche);
        if (tranche.isEmpty())
            return ligne;
        const qsizetype cr = tranche.indexOf('\r');
        if (cr < 0) {
            ligne += tranche;
            flux.skip(tranche.size());
            continue;
        }
        ligne += tranche.left(cr);
        if (cr + 1 >= tranche.size()) {
            // A CR at the end of the slice: whether an LF follows is in the next one.
            if (flux.peek(TailleTranche + 1).size() > tranche.size()) {
                flux.skip(cr);
                continue;
            }
            // The stream ends on the CR: the LF of its CR LF is missing.
            flux.skip(cr + 1);
            return ligne;
        }
        // CR LF ends the line; a lone CR ends it too, and the byte after it
        // begins the next line.
        const qint64 fin = cr + 1 < tranche.size() && tranche[cr + 1] == '\n' ? cr + 2 : cr + 1;
        terminee = flux.skip(fin) == fin;
        return ligne;
    }
}

QByteArray LireLigneFlux(QIODevice &flux)
{
    bool terminee;
    return LireLigneFlux(flux, terminee);
}

QByteArray LireResteFlux(QIODevice &flux)
{
    return flux.readAll();
}

void EcrireFlux(QIODevice &flux, const QByteArray &s)
{
    if (s.isEmpty())
        return;
    if (flux.write(s) != s.size())
        throw Exception(QStringLiteral("erreur d'écriture : ") + flux.errorString());
}
