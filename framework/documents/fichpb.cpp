#include "fichpb.h"

#include "framework/documents/cadrememo.h"
#include "framework/documents/caracteresperdus.h"
#include "framework/documents/fichierconserve.h"
#include "framework/documents/lecturecorps.h"
#include "framework/documents/lecturedocument.h"
#include "framework/documents/nomsdocument.h"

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
        // Edited data of a calculation that kept its text have just been
        // saved as its text: its old text must not come back at the next save.
        if ((FIllisible || FTexteLu) && FDAP->Modified()) {
            FIllisible = false;
            FTexteLu = false;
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
    // Read as it stands, a name would keep such a line end, which a save
    // would write back as it is: read again, the calculation would be read
    // one line further down. What is left of the block, and the text kept as
    // it stood, come from the text repaired.
    const bool retablies = !FinsDeLigneCRLF(bloc);
    if (retablies)
        bloc = FinsDeLigneEnCRLF(bloc);
    auto c = lireNomEtTexte(bloc, via);
    c->FFinsDeLigneRetablies = retablies;
    if (nonLu)
        *nonLu = std::move(bloc);
    return c;
}

void TCalcul::GarderTexteIllisible(const QString &texte)
{
    FIllisible = true;
    FTexteBrut = texte;
}

void TCalcul::GarderTexteLu(const QString &texte)
{
    FTexteLu = true;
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
    FTexteLu = c->FTexteLu;
    FTexteBrut = c->FTexteBrut;
    FTexteHorsCalcul = c->FTexteHorsCalcul;
}

QString TCalcul::CalcToStr(bool dll)
{
    // A kept text stays as it was until the user edits the calculation.
    if (TexteGarde())
        return FTexteBrut;
    return FDAP->DAToStr(dll);
}

QString TCalcul::SaveToStr(bool dll, bool depuisLesChamps)
{
    QString donnees = depuisLesChamps ? FDAP->DAToStr(dll) : CalcToStr(dll);
    // The notes kept after the data begin a line of their own, also after a
    // kept text that a file cut short ended in the middle of its line.
    if (!FTexteHorsCalcul.isEmpty() && !donnees.isEmpty() && !donnees.endsWith(CRLF))
        donnees += CRLF;
    return EncadrerDelim(SurUneLigne(nomtab) + CRLF + donnees + FTexteHorsCalcul, false);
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
        const auto *tampon = qobject_cast<QBuffer *>(&fs);
        if (tampon) {
            octets = QByteArrayView(tampon->data()).sliced(tampon->pos());
            fs.seek(fs.size());
        } else {
            copie = LireResteFlux(fs);
            octets = copie;
        }
        // The header as the writer writes it, in the code page the writer
        // writes: the body alone is left to look at.
        FLuTelQuEcrit = FH.Codage() == QLatin1String("windows-1252") && !FH.FinsDeLigneRetablies() &&
                        FH.SignatureLue() && FH.EnTeteComplet() && tampon != nullptr &&
                        QByteArrayView(tampon->data()).first(tampon->data().size() - octets.size()) ==
                            TexteVersAnsi(FH.TexteEnTete());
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
    FFilet.Vider();
    DU.ClearActions();
    viderContenu();
}

void TFichPb::Lire(const QString &pf, bool &ok, bool &modif, QString *message)
{
    ok = true;
    modif = false;
    pathF = pf;
    FFilet.Vider();
    FLuTelQuEcrit = false;
    QString erreur;
    try {
        viderContenu();
        if (!FH.LoadFromFile(pf, nullptr))
            erreur = QStringLiteral("le fichier n'existe pas");
    } catch (const std::exception &e) {
        erreur = MessageDe(e);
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
    FLuTelQuEcrit = FLuTelQuEcrit && FAvertissements.isEmpty();
    armerFilet(pf);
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
            if (OnConfirmer && !OnConfirmer(QuestionCaracteresPerdus(pertes, NomsDesCalculs(*this))))
                return false;
            textesAvant.emplace(*this);
        }
    }
    QString corps = SaveToString(false);
    QString reserve, conserve;
    qsizetype manquantes = 0;
    try {
        // Lines of the file read that this content lacks: that file is kept
        // before anything replaces it, or nothing is written.
        if (!copieAutomatique && FFilet.Arme() && MemeChemin(pf, FFilet.Chemin()))
            manquantes = FFilet.Manquantes(texteDuFilet(corps));
        if (manquantes > 0)
            conserve = FFilet.Conserver();
        reserve = FH.SaveToFile(pf, &corps, !copieAutomatique, copieAutomatique ? QString() : cheminBak);
    } catch (...) {
        if (textesAvant)
            textesAvant->Retablir();
        throw;
    }
    if (!conserve.isEmpty()) {
        reserve =
            TFiletDocument::TexteConservation(conserve, manquantes) + (reserve.isEmpty() ? QString() : CRLF + reserve);
        FFilet.Desarmer();
    }
    // A temporary name a kept file was written under and that could not be
    // removed then goes with the document's own leftovers.
    if (!copieAutomatique)
        if (const QString restes = SupprimerTemporairesDesConserves(pf); !restes.isEmpty())
            reserve += (reserve.isEmpty() ? QString() : CRLF) + restes;
    if (avertissement)
        *avertissement = reserve;
    if (!copieAutomatique) {
        pbCRCdsk = pbCRC;
        DU.ClearActions(); // saved: clears every calculation as well
    }
    return true;
}

QString TFichPb::SaveToString(bool dll, bool depuisLesChamps)
{
    QString r = LigneVersionEcrite();
    if (!dll)
        r += EncadrerMemo(MemoFich);
    r += EncadrerDelim(FGlobData, false);
    for (int i = 0; i < FCalculs->NbCalculs(); ++i)
        if (TCalcul *c = FCalculs->Calcul(i))
            r += c->SaveToStr(dll, depuisLesChamps);
    return r;
}

void TFichPb::LoadFromString(QString s, bool dll)
{
    LectureCorps corps{QStringView(s)};
    lireCorps(corps, dll);
}

QString TFichPb::texteCRC() const
{
    return LigneVersionEcrite() + EncadrerDelim(MemoFich, false) + EncadrerDelim(FGlobData, false) +
           QString::number(CRCtabs);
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
