#include "cadrememo.h"

#include "utility/lecteurs.h"
#include "utility/listechamps.h"
#include "utility/textes.h"

QString BaliseMemoEntier(const QString &memo)
{
    // The first tag the memo does not hold is the one EncadrerDelim takes:
    // the first one that neither the memo nor that tag holds comes after it.
    return BaliseDelim(memo + BaliseDelim(memo));
}

QString EncadrerMemo(const QString &memo)
{
    if (memo.isEmpty() || (!EstCarBlanc(memo.front()) && !EstCarBlanc(memo.back())))
        return EncadrerDelim(memo, false);
    const QString tag = BaliseMemoEntier(memo);
    return tag + CRLF + memo + tag + CRLF;
}
