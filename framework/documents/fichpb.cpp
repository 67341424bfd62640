#include "fichpb.h"

#include "framework/documents/cadrememo.h"
#include "framework/documents/caracteresperdus.h"
#include "framework/documents/lecturecorps.h"

#include "utility/ansi.h"
#include "utility/crc.h"
#include "utility/exception.h"
#include "utility/flux.h"
#include "utility/lecteurs.h"
#include "utility/listechamps.h"
#include "utility/textes.h"

#include <QBuffer>
#include <QIODevice>

#include <algorithm>
#include <exception>
#include <optional>

namespace {

QString messageDe(const std::exception &e)
{
    if (const auto *ex = dynamic_cast<const Exception *>(&e))
        return ex->Message();
    return QString::fromLocal8Bit(e.what());
}

// A whole decimal number, 0 when the field is missing or is not one.
int lireVersion(const QString &champ)
{
    const QString t = Trim(champ);
    if (t.isEmpty())
        return 0;
    for (int i = 0; i < t.size(); ++i)
        if (!t[i].isDigit() && !(i == 0 && (t[i] == u'-' || t[i] == u'+')))
            return 0;
    bool ok = false;
    const int v = t.toInt(&ok, 10);
    return ok ? v : 0;
}

// The first line of a body: a layout version, "5_1" or, in old files, "4".
bool estLigneVersion(const QString &ligne)
{
    const QString t = Trim(ligne);
    const qsizetype souligne = t.indexOf(QLatin1Char('_'));
    const auto chiffres = [](QStringView v) {
        return !v.isEmpty() && std::all_of(v.begin(), v.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    if (souligne < 0)
        return chiffres(t);
    return chiffres(QStringView(t).left(souligne)) && chiffres(QStringView(t).mid(souligne + 1));
}

// A calculation read from the front of s, its name line then its text form,
// both removed from s: an old-layout body goes on with the next one.
std::unique_ptr<TCalcul> lireNomEtTexte(QString &s, int via)
{
    auto c = std::make_unique<TCalcul>();
    c->nomtab = ExtraireLigne(s);
    c->DAP().StrToDA(s, via);
    c->DAP().SetResultatCalcul(0);
    c->DAP().ClearModified();
    return c;
}

// What is wrong with a block of a damaged file, as the warning says it.
QString defautsDeBloc(bool sansBalise, bool suiteAbsorbee)
{
    QStringList defauts;
    if (sansBalise)
        defauts << QStringLiteral("ne commence pas par une balise de bloc");
    if (suiteAbsorbee)
        defauts << QStringLiteral("n'a pas de fin alors que d'autres blocs suivent");
    return defauts.join(QStringLiteral(" et ")) +
           (suiteAbsorbee ? QStringLiteral(" : toute la suite du fichier y est lue") : QString());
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

QString ligneVersion()
{
    return QStringLiteral("%1_%2").arg(TFichPb::VersionBase).arg(TFichPb::VersionAppli) + CRLF;
}

} // namespace

// ---------------------------------------------------------------- TCalcul

TCalcul::TCalcul() : TCalcul(CreerDonneesCalcul()) {}

TCalcul::TCalcul(std::unique_ptr<TDonneesCalcul> donnees) : FDAP(std::move(donnees))
{
    if (!FDAP)
        throw Exception(QStringLiteral("TCalcul : données absentes"));
    FDAP->InitDA();
    FDAP->SetCalcul(this);
    relier();
}

TCalcul::~TCalcul()
{
    FDU.OnDemandeEtatExt = nullptr;
    FDU.OnClearModified = nullptr;
}

void TCalcul::relier()
{
    FDU.OnDemandeEtatExt = [this](bool &m) { m = FDAP->Modified(); };
    FDU.OnClearModified = [this](TDoUndo &) {
        // Edited data of an unread calculation have just been saved as its
        // text: its old text must not come back at the next save.
        if (FIllisible && FDAP->Modified()) {
            FIllisible = false;
            FTexteBrut.clear();
        }
        FDAP->ClearModified();
    };
}

std::unique_ptr<TCalcul> TCalcul::CreateFromStr(QString &s, int vbase, int via)
{
    if (vbase >= 5)
        return CreateFromBloc(ExtraireDelim(s, false), via);
    return lireNomEtTexte(s, via);
}

std::unique_ptr<TCalcul> TCalcul::CreateFromBloc(QString bloc, int via, QString *nonLu)
{
    auto c = lireNomEtTexte(bloc, via);
    if (nonLu)
        *nonLu = std::move(bloc);
    return c;
}

void TCalcul::GarderTexteIllisible(const QString &texte)
{
    FIllisible = true;
    FTexteBrut = texte;
}

void TCalcul::Assign(const TObjTab &src)
{
    TObjTab::Assign(src);
    const auto *c = dynamic_cast<const TCalcul *>(&src);
    if (!c)
        throw Exception(QStringLiteral("mauvaise assignation à TCalcul"));
    FDAP->CopierDA(*c->FDAP);
    FIllisible = c->FIllisible;
    FTexteBrut = c->FTexteBrut;
}

QString TCalcul::CalcToStr(bool dll)
{
    // An unread text stays as it was until the user edits the calculation.
    if (FIllisible && !FDAP->Modified())
        return FTexteBrut;
    return FDAP->DAToStr(dll);
}

QString TCalcul::SaveToStr(bool dll)
{
    return EncadrerDelim(nomtab + CRLF + CalcToStr(dll), false);
}

bool TCalcul::ValiderDonnees()
{
    return FDAP->ValiderDonnees();
}

void TCalcul::AfficherDonnees()
{
    FDAP->AfficherDonnees();
    FDAP->SetPremierAffichageFait(true);
}

void TCalcul::LireFiche()
{
    if (FDAP->PremierAffichageFait())
        FDAP->LireFiche();
}

void TCalcul::Calculer(bool avecValidation)
{
    if (avecValidation && !FDAP->ValiderDonnees()) {
        FDAP->SetResultatCalcul(-1);
        return;
    }
    FDAP->Calculer();
}

int8_t TCalcul::EtatCalcul()
{
    return FDAP ? FDAP->ResultatCalcul() : 0;
}

QString TCalcul::TitreCalcul()
{
    return FDAP->Repere();
}

// ---------------------------------------------------------------- TListeCalculsSimple

TCalcul *TListeCalculsSimple::Calcul(int i) const
{
    if (i < 0 || i >= NbCalculs())
        return nullptr;
    return FCalculs[i].get();
}

void TListeCalculsSimple::AjouterCalcul(std::unique_ptr<TCalcul> c)
{
    FCalculs.push_back(std::move(c));
}

void TListeCalculsSimple::InsererCalcul(int i, std::unique_ptr<TCalcul> c)
{
    i = std::clamp(i, 0, NbCalculs());
    FCalculs.insert(FCalculs.begin() + i, std::move(c));
}

std::unique_ptr<TCalcul> TListeCalculsSimple::RetirerCalcul(int i)
{
    if (i < 0 || i >= NbCalculs())
        return nullptr;
    auto c = std::move(FCalculs[i]);
    FCalculs.erase(FCalculs.begin() + i);
    return c;
}

void TListeCalculsSimple::DeplacerCalcul(int de, int vers)
{
    auto c = RetirerCalcul(de);
    if (c)
        InsererCalcul(vers, std::move(c));
}

QString TListeCalculsSimple::TexteOnglets() const
{
    // As the tab strip writes it: the captions joined by CR LF, TAB, the
    // objects' live identities in decimal joined by spaces.
    QStringList noms, objets;
    for (const auto &c : FCalculs) {
        noms << c->nomtab;
        objets << QString::number(c->Identite());
    }
    return noms.join(CRLF) + TAB + objets.join(QLatin1Char(' '));
}

// ---------------------------------------------------------------- TFichPb

TFichPb::TFichPb(TListeCalculs *porteur)
{
    if (!porteur) {
        FListePropre = std::make_unique<TListeCalculsSimple>();
        porteur = FListePropre.get();
    }
    FCalculs = porteur;
    FH.OnLoad = [this](QIODevice &fs, void *) {
        // A file is read into a buffer: its body is read straight from the
        // bytes, without a copy of them. Windows-1252 (every file this
        // program writes) is decoded piece by piece as it is read; a file
        // converted to Unicode is decoded whole first.
        QByteArray copie;
        QByteArrayView octets;
        if (const auto *tampon = qobject_cast<QBuffer *>(&fs)) {
            octets = QByteArrayView(tampon->data()).sliced(tampon->pos());
            fs.seek(fs.size());
        } else {
            copie = LireResteFlux(fs);
            octets = copie;
        }
        if (FH.Codage() == QLatin1String("windows-1252") || FH.Codage().isEmpty()) {
            LectureCorps corps(octets);
            FCorpsVide = corps.Blanc();
            lireCorps(corps, false);
        } else {
            const QString texte = FH.TexteDonnees(octets);
            LectureCorps corps{QStringView(texte)};
            FCorpsVide = corps.Blanc();
            lireCorps(corps, false);
        }
    };
    FH.OnSave = [this](QIODevice &fs, void *data) {
        // The caller may hand the body it has already built (and checked).
        EcrireFlux(fs, TexteVersAnsi(data ? *static_cast<const QString *>(data) : SaveToString(false)));
    };
    DU.OnDemandeEtatExt = [this](bool &m) {
        // The header counts too: a comment or a property edited in the
        // file-properties dialog would otherwise be lost on closing.
        m = pbCRC != pbCRCdsk || FH.Modified();
        for (int i = 0; !m && i < FCalculs->NbCalculs(); ++i)
            if (TCalcul *c = FCalculs->Calcul(i))
                m = c->DU().Modified();
    };
    DU.OnClearModified = [this](TDoUndo &) {
        for (int i = 0; i < FCalculs->NbCalculs(); ++i)
            if (TCalcul *c = FCalculs->Calcul(i))
                c->DU().SetModified(false);
        pbCRCdsk = pbCRC;
    };
    Init();
}

TFichPb::~TFichPb()
{
    DU.OnDemandeEtatExt = nullptr;
    DU.OnClearModified = nullptr;
}

void TFichPb::viderContenu()
{
    FH.Init();
    FCalculs->ViderCalculs();
    CalculsSel.clear();
    FAvertissements.clear();
    MemoFich.clear();
    FGlobData.clear();
    CRCtabs = 0;
    CalCRC();
    pbCRCdsk = pbCRC;
}

void TFichPb::Init()
{
    HF = nullptr;
    pathF.clear();
    DU.ClearActions();
    viderContenu();
}

void TFichPb::Lire(const QString &pf, bool &ok, bool &modif, QString *message)
{
    ok = true;
    modif = false;
    pathF = pf;
    QString erreur;
    try {
        viderContenu();
        if (!FH.LoadFromFile(pf, nullptr))
            erreur = QStringLiteral("le fichier n'existe pas");
    } catch (const std::exception &e) {
        erreur = messageDe(e);
    } catch (...) {
        erreur = QStringLiteral("erreur inconnue");
    }
    // A file of this program cut inside its header, or right after it: its
    // body, and so every calculation, is missing.
    if (erreur.isEmpty() && FH.SignatureLue() && !FH.EnTeteComplet())
        FAvertissements.prepend(QStringLiteral("le fichier semble tronqué : il s'arrête dans son en-tête, avant "
                                               "les données du document"));
    else if (erreur.isEmpty() && FH.SignatureLue() && FCorpsVide)
        FAvertissements.prepend(QStringLiteral("le fichier semble tronqué : il s'arrête après son en-tête, avant "
                                               "les données du document"));
    // Some other file: opened as an empty document, a save would replace it.
    if (erreur.isEmpty() && !FH.SignatureLue() && !FCorpsVide && (!FVersionReconnue || FCalculs->NbCalculs() == 0))
        erreur = QStringLiteral("le fichier « ") + pf +
                 QStringLiteral(" » n'est pas un document : il ne porte pas l'en-tête d'un document et on n'y trouve "
                                "aucun calcul");
    if (!erreur.isEmpty()) {
        // Nothing half-read stays: the caller opens no document.
        ok = false;
        viderContenu();
        if (message)
            *message = QStringLiteral("le document ") + pf + QStringLiteral(" n'a pu être lu :") + CRLF + erreur;
        return;
    }
    MajCRCTabs();
    DU.ClearActions(); // read: not modified
}

bool TFichPb::Ecrire(const QString &pf, bool copieAutomatique, const QString &cheminBak, QString *avertissement)
{
    CalCRC();
    // The file is Windows-1252: what it cannot hold becomes "?". The user
    // decides first; then the document's texts become what the file holds,
    // so that the window shows the file as it is and the document, saved,
    // matches it. Should the write fail, they are put back. The automatic
    // copy asks nothing and changes nothing.
    std::optional<TTextesCommeEcrits> textesAvant;
    if (!copieAutomatique) {
        const QList<TPerteCaracteres> pertes = CaracteresPerdus(*this);
        if (!pertes.isEmpty()) {
            if (OnConfirmer && !OnConfirmer(QuestionCaracteresPerdus(pertes)))
                return false;
            textesAvant.emplace(*this);
        }
    }
    QString corps = SaveToString(false);
    QString reserve;
    try {
        reserve = FH.SaveToFile(pf, &corps, !copieAutomatique, copieAutomatique ? QString() : cheminBak);
    } catch (...) {
        if (textesAvant)
            textesAvant->Retablir();
        throw;
    }
    if (avertissement)
        *avertissement = reserve;
    if (!copieAutomatique) {
        pbCRCdsk = pbCRC;
        DU.ClearActions(); // saved: clears every calculation as well
    }
    return true;
}

QString TFichPb::SaveToString(bool dll)
{
    QString r = ligneVersion();
    if (!dll)
        r += EncadrerMemo(MemoFich);
    r += EncadrerDelim(FGlobData, false);
    for (int i = 0; i < FCalculs->NbCalculs(); ++i)
        if (TCalcul *c = FCalculs->Calcul(i))
            r += c->SaveToStr(dll);
    return r;
}

void TFichPb::LoadFromString(QString s, bool dll)
{
    LectureCorps corps{QStringView(s)};
    lireCorps(corps, dll);
}

void TFichPb::lireCorps(LectureCorps &corps, bool dll)
{
    int vbase = 0, via = 0;
    FVersionReconnue = false;
    // Once a block has taken the rest of the body, what follows reads as
    // empty: nothing more is said of it.
    bool resteLu = false;
    // In the layout this program writes, every block begins with a tag. A
    // block that does not, or whose end is missing while tags come further
    // on, tells a file damaged there (it is read as always, the user decides
    // whether to save it); an end missing with nothing after it, a file cut
    // short.
    const auto signalerBloc = [&](const QString &quoi, bool complet, bool ecritAinsi) {
        const bool sansBalise = ecritAinsi && !corps.BaliseEnTete();
        const bool suiteAbsorbee = ecritAinsi && !complet && corps.BalisesPlusLoin();
        if (sansBalise || suiteAbsorbee)
            FAvertissements << QStringLiteral("le fichier est endommagé : ") + quoi + QLatin1Char(' ') +
                                   defautsDeBloc(sansBalise, suiteAbsorbee);
        return sansBalise || suiteAbsorbee;
    };
    const auto blocDe = [&](const QString &quoi, bool ecritAinsi) {
        if (corps.Fini()) {
            // Every layout that has this block writes it: the body stops before it.
            if (!resteLu)
                FAvertissements << QStringLiteral("le fichier semble tronqué : il s'arrête avant ") + quoi;
            resteLu = true;
            return QString();
        }
        bool complet = true;
        QString valeur = corps.Bloc(complet);
        if (!signalerBloc(quoi, complet, ecritAinsi) && !complet)
            FAvertissements << QStringLiteral("le fichier semble tronqué : il s'arrête dans ") + quoi;
        resteLu = resteLu || !complet;
        return valeur;
    };
    if (corps.Blanc()) {
        corps.Reste();
    } else {
        const QString ligne = corps.Ligne();
        FVersionReconnue = estLigneVersion(ligne);
        vbase = lireVersion(StrChamp(0, ligne, QChar(u'_')));
        via = lireVersion(StrChamp(1, ligne, QChar(u'_')));
        if (!FVersionReconnue && vbase >= 5)
            FAvertissements << QStringLiteral("le fichier est endommagé : la ligne de version du document est "
                                              "illisible");
        const bool lit = vbase < 3 || !dll;
        const bool ecritAinsi = vbase >= VersionBase;
        if (lit) {
            if (vbase >= 4) {
                // A memo framed as EncadrerMemo frames one kept whole comes
                // back as typed; any other is trimmed, as it always was.
                MemoFich = blocDe(QStringLiteral("le mémo du document"), ecritAinsi);
                if (!ecritAinsi || corps.BaliseDernierBloc() != BaliseMemoEntier(MemoFich))
                    MemoFich = Trim(MemoFich);
            } else {
                for (int i = 0; i < 5; ++i)
                    corps.Ligne();
            }
        } else {
            MemoFich.clear();
        }
        if (vbase > 1)
            FGlobData = blocDe(QStringLiteral("les données générales du document"), ecritAinsi);
        if (lit && vbase < 4)
            while (!corps.Fini() && !corps.Ligne().isEmpty()) {
            }
    }
    CalCRC();
    pbCRCdsk = pbCRC;
    if (vbase < 5) {
        lireAnciensCalculs(corps.Reste(), vbase, via);
        return;
    }
    int numero = 0;
    while (!corps.Fini()) {
        // A block starts with its tag, never with a blank line: blank lines
        // between or after the blocks (an editor's final line break) hold no
        // calculation, and read as a block they would swallow the tag of the
        // next one.
        while (!corps.Fini() && corps.LigneBlanche())
            corps.Ligne();
        if (corps.Fini())
            break;
        ++numero;
        bool complet = true;
        QString bloc = corps.Bloc(complet);
        const QString quoi =
            QStringLiteral("le calcul n° %1 « %2 »").arg(numero).arg(QStringView(bloc).left(bloc.indexOf(CRLF)));
        const bool sansBalise = !corps.BaliseEnTete();
        QString nonLu;
        try {
            // The block is handed over whole; should its reader fail, the
            // text is taken again from the body. Damage inside the
            // calculation's own text is the application's to name; in a
            // block without its end, the block's own message below says it
            // (a file cut short in a profile is cut, not damaged).
            std::unique_ptr<TCalcul> calcul = TCalcul::CreateFromBloc(std::move(bloc), via, &nonLu);
            if (const QString defaut = calcul && complet ? calcul->DAP().DefautDeLecture() : QString();
                !defaut.isEmpty())
                FAvertissements << QStringLiteral("le fichier est endommagé : ") + quoi + QStringLiteral(" : ") +
                                       defaut + QStringLiteral(", ses données peuvent être fausses");
            AddCalcul(std::move(calcul));
        } catch (const std::exception &e) {
            garderIllisible(corps.DernierBloc(), numero, false, e);
        }
        // What the reader left of the block is no part of the calculation.
        // A block without its end holds the rest of the body: when what is
        // left holds other blocks, the file goes on after a damaged end;
        // otherwise it was cut short. In a whole block, text left over
        // belongs to no calculation.
        const bool suiteAbsorbee = !complet && contientBalise(nonLu);
        if (sansBalise || suiteAbsorbee)
            FAvertissements << QStringLiteral("le fichier est endommagé : ") + quoi + QLatin1Char(' ') +
                                   defautsDeBloc(sansBalise, suiteAbsorbee);
        else if (!complet)
            FAvertissements << QStringLiteral("le fichier semble tronqué : ") + quoi +
                                   QStringLiteral(" s'arrête avant sa fin, ses données peuvent être incomplètes");
        else if (!Trim(nonLu).isEmpty())
            FAvertissements << QStringLiteral("le fichier est endommagé : ") + quoi +
                                   QStringLiteral(" est suivi, dans son bloc, de texte qui n'appartient à aucun "
                                                  "calcul");
    }
}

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

void TFichPb::garderIllisible(QString brut, int numero, bool avecLaSuite, const std::exception &e)
{
    // Never dropped: the calculation keeps the text it was read from.
    const QString nom = ExtraireLigne(brut);
    auto c = std::make_unique<TCalcul>();
    c->nomtab = nom;
    c->GarderTexteIllisible(brut);
    c->DAP().SetResultatCalcul(0);
    c->DAP().ClearModified();
    AddCalcul(std::move(c));
    FAvertissements << (avecLaSuite ? QStringLiteral("le calcul n° %1 « %2 » n'a pu être lu (%3) ; son texte et la "
                                                     "suite du fichier sont gardés tels quels dans ce calcul")
                                    : QStringLiteral("le calcul n° %1 « %2 » n'a pu être lu (%3) ; son texte est "
                                                     "gardé tel quel"))
                           .arg(numero)
                           .arg(nom, messageDe(e));
}

QString TFichPb::texteCRC() const
{
    return ligneVersion() + EncadrerDelim(MemoFich, false) + EncadrerDelim(FGlobData, false) + QString::number(CRCtabs);
}

void TFichPb::CalCRC()
{
    pbCRC = CalCRCChaine(texteCRC());
}

void TFichPb::CalCRCTabs(const QString &s)
{
    CRCtabs = CalCRCChaine(s);
    CalCRC();
}

void TFichPb::MajCRCTabs()
{
    CalCRCTabs(FCalculs->TexteOnglets());
}

void TFichPb::AddCalcul(std::unique_ptr<TCalcul> c)
{
    if (c)
        FCalculs->AjouterCalcul(std::move(c));
}

void TFichPb::CalculerTout()
{
    for (int i = 0; i < FCalculs->NbCalculs(); ++i)
        if (TCalcul *c = FCalculs->Calcul(i))
            c->Calculer(false);
}

void TFichPb::ExecCalculs()
{
    for (TCalcul *c : CalculsSel)
        if (c)
            c->Calculer(true);
}

TCalcul *TFichPb::TabToCalcul(const QString &nomtab) const
{
    for (int i = 0; i < FCalculs->NbCalculs(); ++i)
        if (TCalcul *c = FCalculs->Calcul(i); c && c->nomtab == nomtab)
            return c;
    return nullptr;
}

void TFichPb::SetGlobData(const QString &texte)
{
    FGlobData = texte;
    CalCRC();
}
