// The document's safety net: after every reading, the lines of the file that
// a save could lose (framework/documents/filetdocument.h).
#include "fichpb.h"

#include "framework/documents/lecturedocument.h"

#include "utility/ansi.h"
#include "utility/textes.h"

namespace {

// A line the writer makes anew whatever the file held: a blank line, a
// block tag (one a letter or its accent away from a tag, which the reading
// took as one, as well), the header's signature.
bool ligneRegeneree(QStringView ligne)
{
    return ligne.trimmed().isEmpty() || EstBaliseDelim(ligne) || ligne == TFileHeader::Signature ||
           RessembleABalise(ligne.toString());
}

} // namespace

QString TFichPb::texteDuFilet(const QString &corps) const
{
    // The version line the writer writes is its own, as the one read is:
    // a line of that shape elsewhere in the file does not find it. The
    // characters the file cannot hold are those a save replaces.
    const QString sansVersion = corps.startsWith(LigneVersionEcrite()) ? corps.mid(LigneVersionEcrite().size()) : corps;
    return TexteCommeAnsi(FH.TexteEnTete() + sansVersion);
}

void TFichPb::armerFilet(const QString &pf)
{
    FFilet.Vider();
    // Every byte read is what a save writes again (every file this program
    // wrote): nothing to compare.
    const QByteArray &octets = FH.OctetsFichier();
    if (FLuTelQuEcrit || octets.isEmpty())
        return;
    // The file as read, decoded as the reading decoded it, against what a
    // save would write once every calculation is written from its data.
    FFilet.Armer(
        pf, octets, FH.PermissionsFichier(), FH.TexteDonnees(octets), texteDuFilet(SaveToString(false, true)),
        [](qsizetype, QStringView ligne) { return ligneRegeneree(ligne); }, FLignesDeDisposition);
}
