// The reading of the calculations of the layouts without blocks (versions
// 0 to 4 of the body): each is its name line then its text form, and only
// its reader knows where it ends. Damage is looked for as in a body of
// blocks: what a calculation's reader finds damaged is told, and its text
// is kept as it stood until the calculation is edited.
#include "fichpb.h"

#include "framework/documents/lecturecorps.h"
#include "framework/documents/lecturedocument.h"

#include "utility/listechamps.h"
#include "utility/textes.h"

namespace {

// The length of the line end at i (CR LF, LF CR, LF alone or CR alone; 0
// when none stands there), each taken as the first character pairs it.
qsizetype finDeLigneA(QStringView s, qsizetype i, bool &crlf)
{
    crlf = false;
    if (s[i] != u'\r' && s[i] != u'\n')
        return 0;
    const bool paire = i + 1 < s.size() && (s[i + 1] == u'\r' || s[i + 1] == u'\n') && s[i + 1] != s[i];
    crlf = paire && s[i] == u'\r';
    return paire ? 2 : 1;
}

// How far the lines at the front of s end otherwise than with CR LF (LF
// alone, LF CR, CR alone: an editor or a transfer changed some of the
// file's lines): up to the start of the first line that ends with CR LF, or
// the end; 0 when the first line ends with CR LF.
qsizetype lignesAutresFins(QStringView s)
{
    qsizetype debutLigne = 0;
    for (qsizetype i = 0; i < s.size();) {
        bool crlf = false;
        const qsizetype n = finDeLigneA(s, i, crlf);
        if (n == 0) {
            ++i;
            continue;
        }
        if (crlf)
            return debutLigne;
        i += n;
        debutLigne = i;
    }
    return s.size();
}

// Those lines with CR LF ends.
QString finsEnCRLF(QStringView lignes)
{
    QString r;
    r.reserve(lignes.size() + lignes.size() / 16);
    for (qsizetype i = 0; i < lignes.size();) {
        bool crlf = false;
        if (const qsizetype n = finDeLigneA(lignes, i, crlf); n > 0) {
            r += CRLF;
            i += n;
        } else {
            r += lignes[i++];
        }
    }
    return r;
}

} // namespace

int DispositionDuCorps(LectureCorps &corps, int vbase)
{
    const qsizetype debut = corps.Position();
    const auto passerLesBlancs = [&] {
        while (!corps.Fini() && corps.LigneBlanche())
            corps.Ligne();
    };
    int disposition = vbase;
    passerLesBlancs();
    if (corps.LigneEstBalise()) {
        bool complet = true;
        corps.Bloc(complet);
        passerLesBlancs();
        if (complet && corps.LigneEstBalise()) {
            corps.Bloc(complet);
            passerLesBlancs();
            if (complet)
                disposition = corps.Fini() ? std::max(vbase, 4) : corps.LigneEstBalise() ? 5 : 4;
        }
    }
    corps.Revenir(debut);
    return disposition;
}

void TFichPb::lireAnciensCalculs(QString s, int vbase, int via)
{
    // Without blocks the end of a calculation is known only to its reader,
    // which removes what it reads from the front of s: what a reader
    // started from is the end of this text, so no copy of the whole rest is
    // made at every calculation (which would make reading quadratic).
    QString avantLesCalculs = s;
    int numero = 0;
    while (!s.isEmpty()) {
        ++numero;
        // A calculation whose lines do not end with CR LF would read as one
        // name line holding it whole, and the calculation after it as its
        // text: its lines are read as lines, and saved with CR LF.
        if (const qsizetype fin = lignesAutresFins(s); fin > 0) {
            FAvertissements
                << QStringLiteral("le fichier est endommagé : le calcul n° %1 « %2 »").arg(numero).arg(ExtraitCite(s)) +
                       FinsDeLigneAutresLues();
            s = finsEnCRLF(QStringView(s).left(fin)) + s.mid(fin);
            avantLesCalculs = s;
        }
        const qsizetype taille = s.size();
        const auto texteLu = [&] { return avantLesCalculs.sliced(avantLesCalculs.size() - taille, taille - s.size()); };
        try {
            std::unique_ptr<TCalcul> calcul = TCalcul::CreateFromStr(s, vbase, via);
            // A CR or LF alone further in its lines: the calculation is read
            // again from its text, those line ends read as the CR LF they
            // stood for, as a block's are; what its reader then leaves of
            // that text stays with it.
            QString nonLu;
            if (!FinsDeLigneCRLF(texteLu()))
                calcul = TCalcul::CreateFromBloc(texteLu(), via, &nonLu);
            const QString quoi = QStringLiteral("le calcul n° %1 « %2 »").arg(numero).arg(ExtraitCite(calcul->nomtab));
            lireDefauts(*calcul, texteLu, nonLu, true, quoi);
            AddCalcul(std::move(calcul));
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
