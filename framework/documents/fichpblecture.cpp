// The reading of a document's body: its version line, its memo and global
// data blocks, and a block per calculation, with what a damaged file makes
// of them (every line kept somewhere, the damage told). The layouts
// without blocks are read in fichpbanciens.cpp.
#include "fichpb.h"

#include "framework/documents/cadrememo.h"
#include "framework/documents/lecturecorps.h"
#include "framework/documents/lecturedocument.h"

#include "utility/lecteurs.h"
#include "utility/listechamps.h"
#include "utility/textes.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <vector>

namespace {

int lireVersion(const QString &champ)
{
    int v = 0;
    return VersionEntiere(champ, v) ? v : 0;
}

// A line of the text is a block tag.
bool contientBalise(QStringView texte)
{
    for (qsizetype p = texte.indexOf(u"< d"); p >= 0; p = texte.indexOf(u"< d", p + 1)) {
        if (p > 0 && texte[p - 1] != u'\n')
            continue;
        const qsizetype fin = texte.indexOf(CRLF, p);
        if (EstBaliseDelim(texte.sliced(p, (fin < 0 ? texte.size() : fin) - p)))
            return true;
    }
    return false;
}

// A LF alone comes before the text's first CR LF, and a line after it: its
// lines were turned to LF. (A LF right before that CR LF ends no line of its
// own: it is part of that line end, FinsDeLigneEnCRLF.)
bool ligneAvecLF(QStringView texte)
{
    const qsizetype lf = texte.indexOf(u'\n');
    const qsizetype crlf = texte.indexOf(CRLF);
    if (lf < 0 || (crlf >= 0 && lf > crlf))
        return false;
    qsizetype fin = lf;
    while (fin < texte.size() && (texte[fin] == u'\r' || texte[fin] == u'\n'))
        ++fin;
    return crlf < 0 || fin <= crlf;
}

QString finsDeLigneLF()
{
    return QStringLiteral(" a des lignes qui finissent par LF seul, sans CR : elles sont lues comme des lignes et "
                          "seront enregistrées avec CR LF");
}

// A block set apart from the blocks around it, read up to where they take
// up again: one whose first line is no tag, which would end it where that
// line comes again (a mark equal to the name, a repeated note) when tags
// follow, and one without its end that would take the blocks after it.
// With no tag line anywhere after it (every tag of the file altered alike),
// a first line is still the only end there is.
bool aPart(const LectureCorps &corps, bool complet)
{
    if (!corps.BaliseEnTete())
        return !complet || corps.BalisesPlusLoin();
    return !complet && corps.BalisesPlusLoin();
}

// What follows the data in a block without its end is its closing tag cut
// short: a line that begins that tag, or looks like a tag.
bool finDeBaliseCoupee(const QString &nonLu, const QString &balise)
{
    const QString reste = Trim(nonLu);
    return !reste.isEmpty() && !reste.contains(u'\n') && (balise.startsWith(reste) || RessembleABalise(reste));
}

// A line that opens a block: a tag, one with text beside it, or a damaged
// one.
bool ouvreUnBloc(const QString &ligne)
{
    QString avant, apres;
    return EstBaliseDelim(ligne) || BaliseAvecTexte(ligne, avant, apres) || RessembleABalise(ligne);
}

// What a warning says of text beside a block's tag on its line (balise:
// which tag): the text before it, the text after it.
QString texteAutourDe(const QString &balise, const QString &avant, const QString &apres)
{
    QStringList dit;
    if (!Trim(avant).isEmpty())
        dit << QStringLiteral("du texte précède %1, sur la même ligne (« %2 »)").arg(balise, ExtraitCite(avant));
    if (!Trim(apres).isEmpty())
        dit << QStringLiteral("du texte suit %1, sur la même ligne (« %2 »)").arg(balise, ExtraitCite(apres));
    return dit.join(QStringLiteral(", et "));
}

// A calculation reads from the value of its block without a damage, and
// nothing of the value is left over.
bool seLitEntier(const QString &valeur, int via)
{
    try {
        QString nonLu;
        const std::unique_ptr<TCalcul> calcul = TCalcul::CreateFromBloc(valeur, via, &nonLu);
        return calcul && calcul->DAP().DefautDeLecture().isEmpty() && Trim(nonLu).isEmpty();
    } catch (const std::exception &) {
        return false;
    }
}

// The text after a calculation's opening tag, on its line, is its name:
// the line end between them was lost, and the calculation reads whole only
// from the name on.
bool nomSurLaBalise(const QString &apres, const QString &valeur, int via)
{
    return !Trim(apres).isEmpty() && !seLitEntier(valeur, via) && seLitEntier(apres + CRLF + valeur, via);
}

// What a warning says of text beside a calculation's opening tag: the text
// before it, the text after it, or its name there.
QString autourDeLOuverture(const QString &avant, const QString &apres, bool nomColle)
{
    const QString dit = texteAutourDe(QStringLiteral("la balise d'ouverture"), avant, nomColle ? QString() : apres);
    if (!nomColle)
        return dit;
    return (dit.isEmpty() ? QString() : dit + QStringLiteral(", et ")) +
           QStringLiteral("son nom suit la balise d'ouverture, sur la même ligne");
}

// Text found beside a calculation's tags, on their lines (blank text
// aside): kept, each a line of its own, at the end of the calculation's
// block, after the text its reader left there. A CR or LF alone in it (the
// file cut after a CR) ends a line, as everywhere in a block.
void garderHorsBalises(TListeCalculs &calculs, const QStringList &textes)
{
    QString ajout;
    for (const QString &t : textes)
        if (!Trim(t).isEmpty()) {
            ajout += FinsDeLigneEnCRLF(t);
            if (!ajout.endsWith(CRLF))
                ajout += CRLF;
        }
    if (ajout.isEmpty() || calculs.NbCalculs() == 0)
        return;
    TCalcul *calcul = calculs.Calcul(calculs.NbCalculs() - 1);
    QString hors = calcul->TexteHorsCalcul();
    // Text the reader left, the closing tag glued to it, stays a line of
    // its own.
    if (!hors.isEmpty() && !hors.endsWith(CRLF))
        hors += CRLF;
    calcul->GarderTexteHorsCalcul(hors + ajout);
}

} // namespace

void TFichPb::lireCorps(LectureCorps &corps, bool dll)
{
    int vbase = 0, via = 0;
    FVersionReconnue = false;
    // Once a block has taken the rest of the body, what follows reads as
    // empty: nothing more is said of it.
    bool resteLu = false;
    // In the layout this program writes, every block begins with a tag. A
    // block that does not, or whose end is missing while tags come further
    // on, tells a file damaged there; an end missing with nothing after it, a
    // file cut short.
    const std::function<QString(const QString &, bool)> blocDe = [&](const QString &quoi, bool ecritAinsi) {
        if (corps.Fini()) {
            // Every layout that has this block writes it: the body stops before it.
            if (!resteLu)
                FAvertissements << QStringLiteral("le fichier semble tronqué : il s'arrête avant ") + quoi;
            resteLu = true;
            return QString();
        }
        // Blank lines before a tag hold nothing (an editor's, a transfer's).
        while (ecritAinsi && !corps.Fini() && corps.LigneBlanche())
            corps.Ligne();
        if (corps.Fini())
            return blocDe(quoi, ecritAinsi);
        const qsizetype debut = corps.Position();
        bool complet = true;
        QString valeur = corps.Bloc(complet);
        if (ecritAinsi && corps.FinsDeLigneLF())
            FAvertissements << QStringLiteral("le fichier est endommagé : ") + quoi + finsDeLigneLF();
        if (ecritAinsi && aPart(corps, complet)) {
            // Read as it stands, the block would take the blocks after it
            // (the calculations among them), or end where its first line,
            // which is no tag, comes again: it is set apart up to where
            // they take up again, and its whole text kept.
            corps.Revenir(debut);
            const LectureCorps::PartieEndommagee partie = corps.PrendrePartieEndommagee();
            const QString debutAvertissement = QStringLiteral("le fichier est endommagé : ") + quoi;
            if (!partie.fermee && !partie.finDuCorps) {
                // Stray text before the block: it joins its value.
                FAvertissements << debutAvertissement +
                                       QStringLiteral(" est précédé de texte hors de tout bloc (« %1 »), qui y "
                                                      "est ajouté")
                                           .arg(ExtraitCite(partie.premiereLigne));
                return partie.premiereLigne + CRLF + partie.suite + blocDe(quoi, ecritAinsi);
            }
            const QString jusqua = partie.finDuCorps ? QStringLiteral(" ; il est lu jusqu'à la fin du fichier")
                                                     : QStringLiteral(" ; il est lu jusqu'à la balise qui le ferme, "
                                                                      "et la suite du fichier aussi");
            resteLu = resteLu || partie.finDuCorps;
            // Text beside its opening tag: the block's first lines.
            QString avant, apres;
            if (BaliseAvecTexte(partie.premiereLigne, avant, apres)) {
                FAvertissements << debutAvertissement + QStringLiteral(" : ") +
                                       texteAutourDe(QStringLiteral("la balise d'ouverture"), avant, apres) +
                                       QStringLiteral(", lu comme le début du bloc") + jusqua;
                QString valeur;
                for (const QString &t : {avant, apres})
                    if (!Trim(t).isEmpty())
                        valeur += t + CRLF;
                return valeur + partie.suite;
            }
            const bool balise = RessembleABalise(partie.premiereLigne);
            FAvertissements << debutAvertissement +
                                   (balise ? QStringLiteral(" a une balise d'ouverture abîmée (« %1 »)")
                                           : QStringLiteral(" ne commence pas par une balise de bloc (« %1 »)"))
                                       .arg(ExtraitCite(partie.premiereLigne)) +
                                   jusqua;
            return balise ? partie.suite : partie.premiereLigne + CRLF + partie.suite;
        }
        // Text on the line of a tag, after it: the block's first line, or
        // its last.
        const QString apresOuverture = TrimLeft(corps.TexteApresOuverture());
        const QString apresFin = TrimLeft(corps.TexteApresFin());
        if (!apresOuverture.isEmpty()) {
            valeur = apresOuverture + CRLF + valeur;
            FAvertissements << QStringLiteral("le fichier est endommagé : ") + quoi + QStringLiteral(" : ") +
                                   texteAutourDe(QStringLiteral("la balise d'ouverture"), QString(), apresOuverture) +
                                   QStringLiteral(" ; ce texte est lu comme la première ligne du bloc");
        }
        if (!apresFin.isEmpty()) {
            valeur += (valeur.isEmpty() || valeur.endsWith(CRLF) ? QString() : CRLF) + apresFin;
            FAvertissements << QStringLiteral("le fichier est endommagé : ") + quoi + QStringLiteral(" : ") +
                                   texteAutourDe(QStringLiteral("la balise de fin"), QString(), apresFin) +
                                   QStringLiteral(" ; ce texte est lu comme la dernière ligne du bloc");
        }
        if (ecritAinsi && !corps.BaliseEnTete())
            FAvertissements << QStringLiteral("le fichier est endommagé : ") + quoi +
                                   QStringLiteral(" ne commence pas par une balise de bloc");
        if (!complet)
            FAvertissements << QStringLiteral("le fichier semble tronqué : il s'arrête dans ") + quoi;
        resteLu = resteLu || !complet;
        return valeur;
    };
    // A block the file stops in that ends with its own closing tag, its
    // line end cut off, ends there: the tag is no text of its.
    const auto sansBaliseCoupee = [&](QString valeur) {
        const QString balise = corps.BaliseDernierBloc();
        if (corps.Fini() && !balise.isEmpty()) {
            if (valeur.endsWith(balise + u'\r'))
                valeur.chop(balise.size() + 1);
            else if (valeur.endsWith(balise))
                valeur.chop(balise.size());
        }
        return valeur;
    };
    // A CR or LF alone in the memo or the global data (a line end an editor
    // or a transfer changed) is read as the line end it stood for: the save
    // writes CR LF there.
    const auto finsRetablies = [&](QString valeur, const QString &quoi) {
        if (!FinsDeLigneCRLF(valeur)) {
            FAvertissements << QStringLiteral("le fichier est endommagé : ") + quoi + FinsDeLigneAutresLues();
            valeur = FinsDeLigneEnCRLF(valeur);
        }
        return valeur;
    };
    QStringList sautees;
    qsizetype apresVersion = corps.Position();
    FLignesDeDisposition.clear();
    // Whether every byte read so far is what a save writes again.
    bool &fidele = FLuTelQuEcrit;
    if (corps.Blanc()) {
        fidele = fidele && corps.Fini();
        corps.Reste();
    } else {
        const qsizetype debutCorps = corps.Position();
        lireLigneVersion(corps, vbase, via);
        fidele = fidele && corps.Depuis(debutCorps) == LigneVersionEcrite();
        apresVersion = corps.Position();
        // A version line that does not fit its body (a layout-5 document
        // whose line was changed to "4_0"): read by what the body is, which
        // its blocks tell.
        if (FVersionReconnue && vbase < VersionBase) {
            const int selonLeCorps = DispositionDuCorps(corps, vbase);
            if (selonLeCorps != vbase) {
                FAvertissements << QStringLiteral("le fichier est endommagé : sa ligne de version annonce la "
                                                  "disposition %1, mais son corps est celui de la disposition %2 : il "
                                                  "est lu selon son corps")
                                       .arg(vbase)
                                       .arg(selonLeCorps);
                vbase = selonLeCorps;
            }
        }
        const bool lit = vbase < 3 || !dll;
        const bool ecritAinsi = vbase >= VersionBase;
        if (lit) {
            if (vbase >= 4) {
                // A memo framed as EncadrerMemo frames one kept whole comes
                // back as typed; any other is trimmed, as it always was.
                const qsizetype debutMemo = corps.Position();
                const QString memo = QStringLiteral("le mémo du document");
                MemoFich = finsRetablies(sansBaliseCoupee(blocDe(memo, ecritAinsi)), memo);
                if (!ecritAinsi || corps.BaliseDernierBloc() != BaliseMemoEntier(MemoFich))
                    MemoFich = Trim(MemoFich);
                fidele = fidele && corps.Depuis(debutMemo) == EncadrerMemo(MemoFich);
            } else {
                for (int i = 0; i < 5; ++i)
                    sautees << corps.Ligne();
            }
        } else {
            MemoFich.clear();
        }
        if (vbase > 1) {
            const qsizetype debutGlob = corps.Position();
            const QString globales = QStringLiteral("les données générales du document");
            FGlobData = finsRetablies(sansBaliseCoupee(blocDe(globales, ecritAinsi)), globales);
            fidele = fidele && corps.Depuis(debutGlob) == EncadrerDelim(FGlobData, false);
        }
        if (lit && vbase < 4)
            for (QString l = QStringLiteral("-"); !corps.Fini() && !l.isEmpty();)
                sautees << (l = corps.Ligne());
        // The lines that an old layout passes over hold no block: tags among
        // them tell a file of another layout, whose data would be lost.
        // Whatever they hold, no save writes them again: the net looks at
        // them as at any other line.
        if (std::any_of(sautees.begin(), sautees.end(), [](const QString &l) { return EstBaliseDelim(l); })) {
            FAvertissements << QStringLiteral("le fichier est endommagé : sa ligne de version annonce la "
                                              "disposition %1, qui saute des lignes au début du document, et "
                                              "parmi elles se trouvent des balises de bloc ; des données du "
                                              "document peuvent ne pas être lues")
                                   .arg(vbase);
        }
    }
    CalCRC();
    pbCRCdsk = pbCRC;
    if (vbase < 5) {
        fidele = false;
        lireAnciensCalculs(corps.Reste(), vbase, via);
    } else {
        lireBlocsDesCalculs(corps, via);
    }
    // Lines in the body, yet neither a memo nor a calculation read from
    // them: never an empty document without a word.
    if (MemoFich.isEmpty() && FGlobData.isEmpty() && FCalculs->NbCalculs() == 0) {
        corps.Revenir(apresVersion);
        while (!corps.Fini()) {
            const QString ligne = corps.Ligne();
            if (!Trim(ligne).isEmpty() && !EstBaliseDelim(ligne)) {
                FAvertissements << QStringLiteral("le fichier est endommagé : on n'y lit ni mémo ni calcul, bien que "
                                                  "son corps tienne des lignes (« %1 »)")
                                       .arg(ExtraitCite(ligne));
                break;
            }
        }
    }
}

void TFichPb::lireBlocsDesCalculs(LectureCorps &corps, int via)
{
    // Whether every byte read so far is what a save writes again.
    bool &fidele = FLuTelQuEcrit;
    int numero = 0;
    while (!corps.Fini()) {
        // A block starts with its tag, never with a blank line: blank lines
        // between or after the blocks (an editor's final line break) hold no
        // calculation, and read as a block they would swallow the tag of the
        // next one.
        while (!corps.Fini() && corps.LigneBlanche()) {
            corps.Ligne();
            fidele = false;
        }
        if (corps.Fini())
            break;
        ++numero;
        // A block without its end that does not begin with a tag, or after
        // which other blocks come that its calculation does not read (one
        // letter of its tag altered), would take those blocks with it: it is
        // set apart, and they are read.
        const qsizetype debutBloc = corps.Position();
        bool complet = true;
        QString bloc = corps.Bloc(complet);
        const bool sansBalise = !corps.BaliseEnTete();
        if (sansBalise && aPart(corps, complet)) {
            fidele = false;
            corps.Revenir(debutBloc);
            lirePartieEndommagee(corps, numero, via);
            continue;
        }
        if (!complet && corps.BalisesPlusLoin()) {
            QString nonLu;
            std::unique_ptr<TCalcul> calcul;
            try {
                calcul = TCalcul::CreateFromBloc(corps.DernierBloc(), via, &nonLu);
            } catch (const std::exception &) {
            }
            // Its own closing tag cut short of its LF is no block after it.
            if (!calcul || (contientBalise(nonLu) && !finDeBaliseCoupee(nonLu, corps.BaliseDernierBloc()))) {
                fidele = false;
                corps.Revenir(debutBloc);
                lirePartieEndommagee(corps, numero, via);
                continue;
            }
        }
        // Lines turned to LF alone inside the block, its tags left as they
        // were: the name's line would hold the whole calculation.
        const bool lfDansLeNom = !corps.FinsDeLigneLF() && ligneAvecLF(bloc);
        // Text on the line of a tag, after it: no part of the calculation,
        // it is kept at the end of its block; or, after the opening tag,
        // the calculation's name, its line end lost.
        const QString apresOuverture = TrimLeft(corps.TexteApresOuverture());
        const QString apresFin = TrimLeft(corps.TexteApresFin());
        // The block is framed as the writer frames it: its tag is the one
        // its value takes, alone on its lines.
        fidele = fidele && complet && !sansBalise && !lfDansLeNom && !corps.FinsDeLigneLF() &&
                 corps.TexteApresOuverture().isEmpty() && corps.TexteApresFin().isEmpty() &&
                 corps.BaliseDernierBloc() == BaliseDelim(bloc);
        if (lfDansLeNom)
            bloc = LignesEnCRLF(bloc);
        const bool nomColle = nomSurLaBalise(apresOuverture, bloc, via);
        const QString nomSurLaLigne = nomColle ? apresOuverture + CRLF : QString();
        bloc = nomSurLaLigne + bloc;
        const auto texteDuBloc = [&] {
            return nomSurLaLigne + (lfDansLeNom ? LignesEnCRLF(corps.DernierBloc()) : corps.DernierBloc());
        };
        const QString quoi = QStringLiteral("le calcul n° %1 « %2 »").arg(numero).arg(ExtraitCite(bloc));
        if (lfDansLeNom || corps.FinsDeLigneLF())
            FAvertissements << QStringLiteral("le fichier est endommagé : ") + quoi + finsDeLigneLF();
        QString nonLu;
        try {
            // The block is handed over whole; should its reader fail, the
            // text is taken again from the body.
            std::unique_ptr<TCalcul> calcul = TCalcul::CreateFromBloc(std::move(bloc), via, &nonLu);
            fidele = lireDefauts(*calcul, texteDuBloc, nonLu, complet, quoi) && fidele && nonLu.isEmpty();
            // A closing tag cut short (the file stops in it) is no text of
            // the block's: the save closes the block with its own tag.
            if (!complet && finDeBaliseCoupee(nonLu, corps.BaliseDernierBloc())) {
                calcul->GarderTexteHorsCalcul(QString());
                nonLu.clear();
            }
            AddCalcul(std::move(calcul));
        } catch (const std::exception &e) {
            fidele = false;
            garderIllisible(texteDuBloc(), numero, false, e);
        }
        garderHorsBalises(*FCalculs, {nomColle ? QString() : apresOuverture, apresFin});
        if (!apresOuverture.isEmpty())
            FAvertissements << QStringLiteral("le fichier est endommagé : ") + quoi + QStringLiteral(" : ") +
                                   autourDeLOuverture(QString(), apresOuverture, nomColle) +
                                   (nomColle ? QStringLiteral(" ; il est lu comme son nom")
                                             : QStringLiteral(" ; ce texte est gardé tel quel à la fin de son bloc"));
        if (!apresFin.isEmpty())
            FAvertissements << QStringLiteral("le fichier est endommagé : ") + quoi + QStringLiteral(" : ") +
                                   texteAutourDe(QStringLiteral("la balise de fin"), QString(), apresFin) +
                                   QStringLiteral(" ; ce texte est gardé tel quel à la fin de son bloc");
        if (sansBalise)
            FAvertissements << QStringLiteral("le fichier est endommagé : ") + quoi +
                                   QStringLiteral(" ne commence pas par une balise de bloc");
        if (!complet)
            FAvertissements << QStringLiteral("le fichier semble tronqué : ") + quoi +
                                   QStringLiteral(" s'arrête avant sa fin, ses données peuvent être incomplètes");
        // What the reader left of the block is no part of the calculation
        // (a note typed there, a line in place of the closing tag): it is
        // kept at the end of the block.
        if (!Trim(nonLu).isEmpty())
            FAvertissements << (complet ? QStringLiteral("le fichier est endommagé : ") + quoi +
                                              QStringLiteral(" est suivi, dans son bloc, de texte qui n'appartient à "
                                                             "aucun calcul (« %1 »)")
                                        : QStringLiteral("le fichier est endommagé : ") + quoi +
                                              QStringLiteral(" est suivi de texte qui n'appartient à aucun calcul "
                                                             "(« %1 »)"))
                                       .arg(ExtraitCite(SansBlancsAGauche(nonLu))) +
                                   QStringLiteral(" ; ce texte est gardé tel quel à la fin de son bloc");
    }
}

bool TFichPb::lireDefauts(TCalcul &calcul, const std::function<QString()> &bloc, const QString &nonLu, bool complet,
                          const QString &quoi)
{
    // Damage inside the calculation's own text is the application's to
    // name. In a block without its end, what a text cut short explains (a
    // last line or profile that stops) is the block's own message; the rest
    // is damage all the same.
    TDonneesCalcul &donnees = calcul.DAP();
    const QString defaut = complet ? donnees.DefautDeLecture() : donnees.DefautAvantLaFin();
    const QString avis = donnees.AvisDeLecture();
    const bool telQuEcrit =
        defaut.isEmpty() && avis.isEmpty() && donnees.LuTelQuEcrit() && !calcul.FinsDeLigneRetablies();
    // Damaged data would be written back other than they stood (a number
    // that is no number as 0, a profile without its tag without its first
    // point): the text they were read from is kept as it is, and written
    // back until the calculation is edited. So is a text read whole that
    // the writer would write otherwise ("8600" as "8600.00", a value rounded
    // as its field shows it): a save of an untouched calculation changes
    // none of its bytes, and the next reading reads what the first did.
    // Data cut short are written back whole as far as they go, their
    // blocks closed.
    // The text kept is the one the data were read from: its line ends
    // repaired as the calculation's reader repaired them.
    if (!telQuEcrit) {
        QString texte = FinsDeLigneEnCRLF(bloc());
        ExtraireLigne(texte);
        texte.chop(nonLu.size());
        if (!defaut.isEmpty())
            calcul.GarderTexteIllisible(texte);
        else if (!avis.isEmpty() || donnees.DAToStr(false) != texte)
            calcul.GarderTexteLu(texte);
    }
    // In a block without its end, a CR alone that ends it is where the file
    // was cut: the block's own warning says so.
    const auto coupeApresUnCR = [&] {
        const QString brut = bloc();
        return !complet && brut.endsWith(u'\r') && FinsDeLigneCRLF(QStringView(brut).chopped(1));
    };
    if (calcul.FinsDeLigneRetablies() && !coupeApresUnCR()) {
        // A calculation set apart is named with the damage that set it apart.
        const QString endommage = QStringLiteral("le fichier est endommagé : ");
        const QString avertissement =
            (quoi.startsWith(endommage) ? quoi + QStringLiteral(" ; il") : endommage + quoi) + FinsDeLigneAutresLues();
        // An old layout's reading may have said it of the calculation's first lines.
        if (!FAvertissements.contains(avertissement))
            FAvertissements << avertissement;
    }
    if (!defaut.isEmpty())
        FAvertissements << QStringLiteral("le fichier est endommagé : ") + quoi + QStringLiteral(" : ") + defaut +
                               QStringLiteral(", ses données peuvent être fausses ; son texte est gardé tel quel "
                                              "tant que le calcul n'est pas modifié");
    if (!avis.isEmpty())
        FAvertissements << quoi + QStringLiteral(" : ") + avis +
                               QStringLiteral(" ; le calcul se fait avec les valeurs que montrent les champs, et son "
                                              "texte est gardé tel quel tant que le calcul n'est pas modifié");
    // Blank lines there are kept too: a text kept as it stood ending with
    // them, read again from the block a save wrote, leaves them here.
    if (!nonLu.isEmpty()) {
        // A closing tag follows the kept text on a line of its own.
        QString horsCalcul = nonLu;
        if (!complet && !horsCalcul.endsWith(CRLF))
            horsCalcul += CRLF;
        calcul.GarderTexteHorsCalcul(horsCalcul);
    }
    return telQuEcrit;
}

void TFichPb::lirePartieEndommagee(LectureCorps &corps, int numero, int via)
{
    // The calculations after the damage are read as always: only the
    // damaged part is set apart, and never dropped.
    const LectureCorps::PartieEndommagee partie = corps.PrendrePartieEndommagee();
    const QString jusqua = partie.finDuCorps ? QStringLiteral("jusqu'à la fin du fichier")
                           : partie.fermee   ? QStringLiteral("jusqu'à la balise qui le ferme")
                                             : QStringLiteral("jusqu'au bloc suivant");
    const QString debut = QStringLiteral("le fichier est endommagé : le calcul n° %1 ").arg(numero);
    // Lines turned to LF alone: the first line up to CR LF would hold many
    // of them, and written back as the name it would read otherwise.
    QString premiereLigne = partie.premiereLigne;
    QString suite = partie.suite;
    if (const qsizetype lf = premiereLigne.indexOf(u'\n'); lf >= 0) {
        suite = LignesEnCRLF(premiereLigne.mid(lf + 1) + CRLF + suite);
        premiereLigne.truncate(lf);
        FAvertissements << debut + QStringLiteral("« %1 »").arg(ExtraitCite(premiereLigne)) + finsDeLigneLF();
    }
    // An opening tag altered (a letter, its accent), or text beside it on
    // its line: the text after that line is the calculation's own, read as
    // from a sound block; the text beside the tag is kept at the end of the
    // block, or read as the name when it is that.
    QString avant, apres;
    const bool colle = BaliseAvecTexte(premiereLigne, avant, apres);
    if (colle || RessembleABalise(premiereLigne)) {
        const bool nomColle = colle && nomSurLaBalise(apres, suite, via);
        const QString valeur = nomColle ? apres + CRLF + suite : suite;
        const QString quoi =
            debut + QStringLiteral("« %1 »").arg(ExtraitCite(valeur)) +
            (colle ? QStringLiteral(" : ") + autourDeLOuverture(avant, apres, nomColle)
                   : QStringLiteral(" a une balise d'ouverture abîmée (« %1 »)").arg(ExtraitCite(premiereLigne)));
        const QStringList horsBalises{avant, nomColle ? QString() : apres};
        const QString garde = Trim(avant).isEmpty() && (nomColle || Trim(apres).isEmpty())
                                  ? QString()
                                  : QStringLiteral(" ; le texte à côté de sa balise est gardé tel quel à la fin de "
                                                   "son bloc");
        QString nonLu;
        try {
            std::unique_ptr<TCalcul> calcul = TCalcul::CreateFromBloc(valeur, via, &nonLu);
            if (calcul && calcul->DAP().DefautDeLecture().isEmpty() && Trim(nonLu).isEmpty()) {
                lireDefauts(
                    *calcul, [&] { return valeur; }, nonLu, true, quoi);
                AddCalcul(std::move(calcul));
                garderHorsBalises(*FCalculs, horsBalises);
                FAvertissements << quoi + QStringLiteral(" ; il est lu ") + jusqua +
                                       (colle ? QStringLiteral(", les calculs qui suivent aussi") + garde
                                              : QStringLiteral(", les calculs qui suivent aussi, et sa balise sera "
                                                               "réécrite à l'enregistrement"));
                return;
            }
        } catch (const std::exception &) {
        }
        garderTexte(valeur);
        garderHorsBalises(*FCalculs, horsBalises);
        FAvertissements << quoi + QStringLiteral(" ; son texte ne se lit pas : il est gardé tel quel ") + jusqua +
                               QStringLiteral(" dans ce calcul, illisible, et les calculs qui suivent sont lus") +
                               garde;
        return;
    }
    // A tag replaced or removed, stray text: all of it is kept as it is,
    // its first line as the calculation's name.
    garderTexte(premiereLigne + CRLF + suite);
    FAvertissements << debut +
                           QStringLiteral("ne commence pas par une balise de bloc : son texte, de « %1 » ")
                               .arg(ExtraitCite(premiereLigne)) +
                           jusqua +
                           QStringLiteral(", est gardé tel quel dans un calcul illisible, et les calculs qui suivent "
                                          "sont lus");
}

void TFichPb::lireLigneVersion(LectureCorps &corps, int &vbase, int &via)
{
    // Blank lines before the version line (one more line end after the
    // header, from an editor or a transfer) hide nothing: they are passed
    // over when a version line follows them.
    const qsizetype debut = corps.Position();
    while (!corps.Fini() && corps.LigneBlanche())
        corps.Ligne();
    const qsizetype debutLigne = corps.Position();
    QString ligne = corps.Ligne();
    QString avant, apres;
    const bool baliseColle = BaliseAvecTexte(ligne, avant, apres);
    if (baliseColle && !Trim(avant).isEmpty() && EstLigneVersion(avant)) {
        // The version line and the memo's tag on one line, the line end
        // between them lost: each is read as what it is, the tag left to
        // open the memo.
        corps.Revenir(debutLigne + avant.size());
        FAvertissements << QStringLiteral("le fichier est endommagé : la ligne de version du document est suivie, "
                                          "sur la même ligne, de la balise d'un bloc (« %1 ») ; chacune est lue "
                                          "pour ce qu'elle est")
                               .arg(ExtraitCite(ligne));
        ligne = avant;
    } else if (ouvreUnBloc(ligne)) {
        // The body begins with its blocks: the version line was removed
        // (its line end left or not). Taken as the first line, the memo's
        // tag would make the body one of the oldest layout, and its blocks
        // garbage.
        corps.Revenir(debutLigne);
        FVersionReconnue = true;
        vbase = VersionBase;
        via = VersionAppli;
        FAvertissements << QStringLiteral("le fichier est endommagé : la ligne de version du document manque ; ses "
                                          "blocs le font lire comme un document de la version %1_%2")
                               .arg(vbase)
                               .arg(via);
        return;
    }
    if (debutLigne != debut && !EstLigneVersion(ligne)) {
        corps.Revenir(debut);
        ligne = corps.Ligne();
    }
    // Where it stands, the version line is the writer's own: it writes its
    // own version there.
    if (EstLigneVersion(ligne))
        FLignesDeDisposition << ligne;
    const QString champBase = StrChamp(0, ligne, QChar(u'_'));
    const QString champAppli = StrChamp(1, ligne, QChar(u'_'));
    FVersionReconnue = EstLigneVersion(ligne) && VersionEntiere(champBase, vbase) &&
                       (Trim(champAppli).isEmpty() || VersionEntiere(champAppli, via));
    if (FVersionReconnue) {
        // Announced before anything else: what a newer version added is not
        // understood, and a save writes the document in this version.
        if (vbase > VersionBase || (vbase == VersionBase && via > VersionAppli))
            FAvertissements.prepend(QStringLiteral("le document est d'une version plus récente (%1_%2) que celle "
                                                   "que ce programme connaît (%3_%4) : il est lu comme un document "
                                                   "de la version %3_%4 et sera enregistré dans cette version ; ce "
                                                   "que la version plus récente y a ajouté peut être perdu")
                                        .arg(vbase)
                                        .arg(via)
                                        .arg(VersionBase)
                                        .arg(VersionAppli));
        return;
    }
    vbase = 0;
    via = lireVersion(champAppli);
    // Blocks right after it: a document of this layout whose version line
    // was damaged; else the oldest layout, as a file of an unknown kind.
    const QString cite =
        QStringLiteral("la ligne de version du document (« %1 ») ne se lit pas").arg(ExtraitCite(ligne));
    const qsizetype apresLigne = corps.Position();
    const bool blocsApres = !corps.Fini() && ouvreUnBloc(corps.Ligne());
    corps.Revenir(apresLigne);
    if (blocsApres) {
        FVersionReconnue = true;
        vbase = VersionBase;
        if (!VersionEntiere(champAppli, via))
            via = VersionAppli;
        FAvertissements << QStringLiteral("le fichier est endommagé : ") + cite +
                               QStringLiteral(" ; ses blocs le font lire comme un document de la version %1_%2")
                                   .arg(vbase)
                                   .arg(via);
    } else if (ligne.contains(QLatin1Char('_')) || (!ligne.isEmpty() && ligne[0].isDigit())) {
        FAvertissements << QStringLiteral("le fichier est endommagé : ") + cite +
                               QStringLiteral(" ; il est lu selon la disposition la plus ancienne, des données "
                                              "peuvent ne pas être lues");
    }
}

void TFichPb::garderTexte(QString brut)
{
    // Never dropped: the calculation keeps the text it was read from. Its
    // lines that end with LF alone, and any other line end that is not CR
    // LF, are written with CR LF from the first save on, the lines
    // unchanged: left so, the next reading would take its name's line for
    // many lines turned to LF, and write them otherwise.
    brut = FinsDeLigneEnCRLF(brut);
    const QString nom = ExtraireLigne(brut);
    auto c = std::make_unique<TCalcul>();
    c->nomtab = nom;
    c->GarderTexteIllisible(brut);
    c->DAP().SetResultatCalcul(0);
    c->DAP().ClearModified();
    AddCalcul(std::move(c));
}

void TFichPb::garderIllisible(QString brut, int numero, bool avecLaSuite, const std::exception &e)
{
    const QString nom = ExtraitCite(brut);
    garderTexte(std::move(brut));
    FAvertissements << (avecLaSuite ? QStringLiteral("le calcul n° %1 « %2 » n'a pu être lu (%3) ; son texte et la "
                                                     "suite du fichier sont gardés tels quels dans ce calcul")
                                    : QStringLiteral("le calcul n° %1 « %2 » n'a pu être lu (%3) ; son texte est "
                                                     "gardé tel quel"))
                           .arg(numero)
                           .arg(nom, ExtraitCite(MessageDe(e), 200));
}
