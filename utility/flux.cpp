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
        terminee = flux.skip(cr + 2) == cr + 2;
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
