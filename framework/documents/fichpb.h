#pragma once
// The open document: its file header, its memo, its global data, its
// calculations and its modification tracker; and one calculation (TCalcul),
// the object of one tab, which owns the application's data of that
// calculation and a tracker of its own.
//
// The document file is the header (see utility/fileheader.h) then the body,
// all in Windows-1252 with CR LF line ends:
//   "5_1" CR LF (layout version 5, application data version 1);
//   the memo, then the global data, each as a delimited block;
//   one delimited block per calculation: its tab name, CR LF, its text form.
// Older layouts (versions 0 to 4) are read, never written.
#include "framework/documents/donneescalcul.h"
#include "framework/documents/doundo.h"
#include "framework/documents/filetdocument.h"
#include "framework/documents/objtab.h"
#include "utility/fileheader.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

class TCtrlFic;
class LectureCorps;

class TCalcul : public TObjTab
{
public:
    // An empty calculation, its data from the application's factory.
    TCalcul();
    explicit TCalcul(std::unique_ptr<TDonneesCalcul> donnees);
    ~TCalcul() override;

    // Reads one calculation from the front of s (a block from layout 5 on,
    // else a name line and the text form) and removes it from s.
    static std::unique_ptr<TCalcul> CreateFromStr(QString &s, int vbase, int via);
    // One calculation from the value of its block (layout 5 on); nonLu, when
    // given, gets what the reader left of the block (nothing in a sound file).
    // A CR or LF that strayed into the block (a line end an editor or a
    // transfer changed) is read as the line end it stood for
    // (FinsDeLigneEnCRLF): neither the name nor a field ever holds one.
    static std::unique_ptr<TCalcul> CreateFromBloc(QString bloc, int via, QString *nonLu = nullptr);
    // The block it was read from had line ends other than CR LF.
    bool FinsDeLigneRetablies() const { return FFinsDeLigneRetablies; }

    // The tab's own step (name + "(2)"), then a copy of src's data; src must
    // be a calculation, else "mauvaise assignation à TCalcul" is raised.
    void Assign(const TObjTab &src) override;

    // The block of this calculation in the document: its name (on one line,
    // whatever it holds), CR LF, its text form. depuisLesChamps: the text
    // form written from the data, as it will be once the calculation is
    // edited, a text kept as it stood left aside.
    QString SaveToStr(bool dll, bool depuisLesChamps = false);
    QString CalcToStr(bool dll);
    QString WriteToStr(bool dll) { return CalcToStr(dll); }

    bool ValiderDonnees();
    void AfficherDonnees();
    // Reads the form back, only once the calculation has been shown.
    void LireFiche();
    // With validation, refused input sets the state -1 and nothing is computed.
    void Calculer(bool avecValidation);
    // -1 input refused, 0 not computed, 1 computed.
    int8_t EtatCalcul();
    QString TitreCalcul();

    TDonneesCalcul &DAP() { return *FDAP; }
    TDoUndo &DU() { return FDU; }

    // A calculation whose text form could not be read keeps that text and
    // writes it back unchanged as long as its data are not edited; once
    // edited data have been saved, they are its text from then on.
    bool Illisible() const { return FIllisible; }
    const QString &TexteBrut() const { return FTexteBrut; }
    void GarderTexteIllisible(const QString &texte);
    // A text read whole that the writer would write otherwise (a number
    // "8600" written "8600.00", a value rounded as its field shows it) is
    // kept the same way: written back as it stood until the calculation is
    // edited, so that a save of an untouched calculation changes nothing.
    void GarderTexteLu(const QString &texte);
    // The calculation writes a text kept as it stood, not its data.
    bool TexteGarde() const { return (FIllisible || FTexteLu) && !FDAP->Modified(); }
    // Text found in the calculation's block after what its reader read (a
    // note typed there, a line in place of the closing tag): no part of its
    // data, it is written back after them, inside the block, edited or not.
    const QString &TexteHorsCalcul() const { return FTexteHorsCalcul; }
    void GarderTexteHorsCalcul(const QString &texte) { FTexteHorsCalcul = texte; }

private:
    std::unique_ptr<TDonneesCalcul> FDAP;
    TDoUndo FDU;
    bool FIllisible = false;
    bool FTexteLu = false;
    bool FFinsDeLigneRetablies = false;
    QString FTexteBrut;
    QString FTexteHorsCalcul;

    void relier();
};

// The holder of a document's calculations, in tab order. The tab strip takes
// this part over; until then, and in the tests, TListeCalculsSimple does.
class TListeCalculs
{
public:
    virtual ~TListeCalculs() = default;
    virtual int NbCalculs() const = 0;
    virtual TCalcul *Calcul(int i) const = 0;
    // Takes the calculation over and puts it last.
    virtual void AjouterCalcul(std::unique_ptr<TCalcul> c) = 0;
    // Frees every calculation.
    virtual void ViderCalculs() = 0;
    // The tab list as text (names and objects in order): the document's CRC of
    // its tabs follows it, so a tab added, renamed, removed or moved counts.
    virtual QString TexteOnglets() const = 0;
};

class TListeCalculsSimple : public TListeCalculs
{
public:
    int NbCalculs() const override { return static_cast<int>(FCalculs.size()); }
    TCalcul *Calcul(int i) const override;
    void AjouterCalcul(std::unique_ptr<TCalcul> c) override;
    void ViderCalculs() override { FCalculs.clear(); }
    QString TexteOnglets() const override;

    void InsererCalcul(int i, std::unique_ptr<TCalcul> c);
    std::unique_ptr<TCalcul> RetirerCalcul(int i);
    void DeplacerCalcul(int de, int vers);

private:
    std::vector<std::unique_ptr<TCalcul>> FCalculs;
};

class TFichPb
{
public:
    static constexpr int VersionBase = 5;  // layout of the body
    static constexpr int VersionAppli = 1; // the application's data

    // The calculations go to porteur when given (it must outlive the
    // document), else to a simple list that the document owns.
    explicit TFichPb(TListeCalculs *porteur = nullptr);
    ~TFichPb();
    TFichPb(const TFichPb &) = delete;
    TFichPb &operator=(const TFichPb &) = delete;

    void Init();

    // Reads the document file. On success ok is true, the document is not
    // modified, and Avertissements() tells of calculations that could not be
    // read (kept as they were), of a file that seems cut short (inside or
    // right after its header, before its memo, or a block without its end,
    // which takes the rest of the text), of a file damaged in its middle (a
    // block that does not begin with its tag, or whose end is missing while
    // other blocks follow: it is set apart, read when only its tag is
    // altered, else kept as an unreadable calculation written back
    // unchanged, and the blocks after it are read), of a version line that
    // does not read, and of a document of a newer version. After every
    // read, the lines of the file that a save could lose are found from the
    // very bytes read (Filet()). On failure (missing or unreadable file, or a file that is no
    // document: neither the header nor a calculation is found in it) ok is
    // false, message gets a French text, and the document is left empty. The
    // body is decoded as its byte-order mark says; without one, as UTF-8 when
    // its bytes are valid UTF-8 holding accents, else as Windows-1252.
    void Lire(const QString &pf, bool &ok, bool &modif, QString *message = nullptr);
    // Writes the document file through the safe write (temporary file renamed
    // over the target). A copy (the automatic save) leaves the modified state
    // alone; a save of the document itself clears it. Characters that
    // Windows-1252 cannot hold are first put to OnConfirmer (when set),
    // named with where they stand (framework/documents/caracteresperdus.h):
    // a No answer writes nothing and returns false; otherwise the file holds
    // "?" in their place, and so do the document's texts (memo, header, tab
    // names, calculations), which the window then shows. The automatic copy
    // asks nothing and changes nothing. A failed write raises Exception
    // with a French text, leaves the previous file intact and the document's
    // texts as they were.
    // With cheminBak the previous file becomes that backup once the new
    // content is safely written (never for the automatic copy); a backup
    // that cannot be made does not stop the save: avertissement (when
    // given) then gets why, else the empty text.
    // A save over the file last read whose content lacks a line of it at
    // risk first keeps that file as it was read, byte for byte, beside it
    // (the first such save only; framework/documents/filetdocument.h);
    // avertissement then names it. Should it not be kept, nothing is
    // written and Exception says why.
    bool Ecrire(const QString &pf, bool copieAutomatique = false, const QString &cheminBak = {},
                QString *avertissement = nullptr);

    void LoadFromString(QString s, bool dll);
    // depuisLesChamps: every calculation written from its data (see
    // TCalcul::SaveToStr).
    QString SaveToString(bool dll, bool depuisLesChamps = false);

    void CalCRC();
    void CalCRCTabs(const QString &s);
    // CalCRCTabs on the holder's own tab list text.
    void MajCRCTabs();

    void AddCalcul(std::unique_ptr<TCalcul> c);
    TListeCalculs &Calculs() { return *FCalculs; }
    void CalculerTout();
    void ExecCalculs();
    TCalcul *TabToCalcul(const QString &nomtab) const;
    bool Modified() const { return pbCRC != pbCRCdsk; }

    const QString &GlobData() const { return FGlobData; }
    void SetGlobData(const QString &texte);

    const QStringList &Avertissements() const { return FAvertissements; }
    // The safety net of the file last read: the lines of it a save could
    // lose, what the opening says of them, and the file kept beside it.
    const TFiletDocument &Filet() const { return FFilet; }
    // Every byte of the file last read is what a save writes again (every
    // file this program wrote): the net then had nothing to compare.
    bool LuTelQuEcrit() const { return FLuTelQuEcrit; }

    // A Yes/No question to the user before a save that would lose
    // characters; true goes on. Unset, the save goes on without asking.
    std::function<bool(const QString &question)> OnConfirmer;

    TCtrlFic *HF = nullptr;
    QString pathF;
    TDoUndo DU;
    TFileHeader FH;
    QString MemoFich;
    uint32_t CRCtabs = 0;
    uint32_t pbCRCdsk = 0;
    uint32_t pbCRC = 0;
    // The selected calculations (set by the window, not owned).
    QList<TCalcul *> CalculsSel;

private:
    std::unique_ptr<TListeCalculsSimple> FListePropre;
    TListeCalculs *FCalculs;
    QString FGlobData;
    QStringList FAvertissements;
    // What the last read found: a body holding nothing but blanks, a first
    // line that is a layout version.
    bool FCorpsVide = true;
    bool FVersionReconnue = false;
    // Every byte of the file last read is what a save would write again:
    // the net has nothing to look at.
    bool FLuTelQuEcrit = false;
    // The version line read, where it stands: the writer writes its own
    // there (see TFiletDocument).
    QStringList FLignesDeDisposition;
    TFiletDocument FFilet;

    QString texteCRC() const;
    // After a reading of pf: the lines of the file a save could lose.
    void armerFilet(const QString &pf);
    // The text the net compares with the file read: the header, then the
    // body without the version line the writer puts first, as the file's
    // code page holds them.
    QString texteDuFilet(const QString &corps) const;
    void viderContenu();
    // The version line, its layout and its application data version.
    void lireLigneVersion(LectureCorps &corps, int &vbase, int &via);
    // The body, from its version line on.
    void lireCorps(LectureCorps &corps, bool dll);
    // The calculations of the layout of blocks (version 5).
    void lireBlocsDesCalculs(LectureCorps &corps, int via);
    // The calculations of the layouts without blocks (versions 0 to 4).
    void lireAnciensCalculs(QString s, int vbase, int via);
    // What a calculation's reader found damaged in its block, told; damaged
    // data keep their text, and text after them in the block is kept too,
    // as is a text the writer would write otherwise. True when the text was
    // read exactly as the writer writes it.
    bool lireDefauts(TCalcul &calcul, const std::function<QString()> &bloc, const QString &nonLu, bool complet,
                     const QString &quoi);
    // A part of a body of blocks that does not begin with a tag: set apart
    // (read when only its tag is altered, else kept as it is), and told.
    void lirePartieEndommagee(LectureCorps &corps, int numero, int via);
    // A calculation kept as its text: its first line is its name.
    void garderTexte(QString brut);
    // A calculation whose text could not be read: kept as it is, and told.
    void garderIllisible(QString brut, int numero, bool avecLaSuite, const std::exception &e);
};
