// The reading of the calculations of the layouts without blocks (versions
// 0 to 4 of the body): each is its name line then its text form, and only
// its reader knows where it ends.
#include "fichpb.h"

#include "framework/documents/lecturedocument.h"

#include "utility/listechamps.h"

void TFichPb::lireAnciensCalculs(QString s, int vbase, int via)
{
    // Without blocks the end of a calculation is known only to its reader,
    // which removes what it reads from the front of s: what a failed reader
    // started from is the end of this text, so no copy of the whole rest is
    // made at every calculation (which would make reading quadratic).
    const QString avantLesCalculs = s;
    int numero = 0;
    while (!s.isEmpty()) {
        ++numero;
        const qsizetype taille = s.size();
        try {
            AddCalcul(TCalcul::CreateFromStr(s, vbase, via));
        } catch (const std::exception &e) {
            // Nothing tells where the unreadable calculation ends: the rest of
            // the text as it was before it stays with it, so that nothing is lost.
            const bool avecLaSuite = !s.isEmpty();
            s.clear();
            garderIllisible(avantLesCalculs.right(taille), numero, avecLaSuite, e);
        }
        if (s.size() >= taille) // every pass takes at least one line
            ExtraireLigne(s);
    }
}
