#pragma once
// The text header of Name=Value entries written at the start of a document
// file, in front of its owner's data. The owner reads and writes the rest of
// the file through the load and save events, which receive the open stream:
// header and data travel in one file. A CRC of the entries tells whether they
// changed since the last load or save.
//
// Layout (every character one Windows-1252 byte, no byte-order mark written):
//   the signature line, CR LF; each entry, CR LF; an empty line (CR LF); then
//   whatever the save event writes, up to the end of the file.
// An entry is always written on one line: a line break in it becomes U+0007.
// On reading, a blank line (only blanks and control characters: an empty
// line whose end a conversion altered reads as a lone LF) ends the header;
// blank lines followed by an entry (a line holding "=") are passed over
// inside it. A header line ends at a CR (its LF, when one follows, with it),
// in UTF-16 as in Windows-1252.
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QIODevice;

// The stream, positioned just after the header, and the caller's pointer.
using TFHLSevent = std::function<void(QIODevice &fs, void *data)>;

class TFileHeader
{
public:
    static const QString Signature; // 42 characters
    // What an entry holds in place of each line break of its value.
    static constexpr QChar SautDeLigne = QChar(u'\x07');

    TFileHeader();

    // Clears the entries and records the CRC (not modified).
    void Init();

    // The value of the first entry named nom (any case), U+0007 turned back into CR LF.
    QString GetValeur(const QString &nom) const;
    // Line breaks of valeur are stored as U+0007. An existing entry (any case)
    // is replaced in place, or deleted by an empty valeur; otherwise
    // nom + "=" + valeur is appended, also when valeur is empty.
    void SetValeur(const QString &nom, const QString &valeur);
    QString GetNom(int index) const;
    int NbValeurs() const { return static_cast<int>(FSLprop.size()); }
    const QStringList &Strings() const { return FSLprop; }
    // Replaces the entries (the file-properties dialog writes them back this
    // way). Line breaks become U+0007 and blank entries (nothing but blanks
    // and control characters) are left out: either would end the header
    // early when the file is read back.
    void SetStrings(const QStringList &entrees);

    // The entries' text (each entry followed by CR LF) differs from the one
    // recorded at the last Init, load or save.
    bool Modified() const;
    uint32_t CRC() const { return FCRC; }
    // The encoding of the file at the last load: named by its byte-order
    // mark ("UTF-8", "UTF-16LE", "UTF-16BE"), else "UTF-8" for bytes that are
    // valid UTF-8 and hold accents, else "windows-1252"; empty when fewer
    // than 2 bytes came.
    const QString &Codage() const { return FCodage; }
    // The last load found the signature (and so read a header).
    bool SignatureLue() const { return FSignatureLue; }
    // The last load found the signature and the empty line that ends the
    // header; false for a file cut inside its header.
    bool EnTeteComplet() const { return FEnTeteComplet; }
    // The owner's data as text, decoded as the byte-order mark found at the
    // last load says; Windows-1252 without a mark. The file's mark at their
    // front, when no header came first, is left out, and so is the mark of
    // the whole file given; after a header, U+FEFF is a character of theirs.
    QString TexteDonnees(QByteArrayView octets) const;

    // Reads the header from a stream at position 0, then fires OnLoad. The
    // header lines are decoded as Codage() says. Without the signature the
    // entries stay as they were and OnLoad reads from 0 (a byte-order mark
    // included). A stream not at its start raises Exception and nothing is
    // read.
    void LoadFromStream(QIODevice &fs, void *data);
    // Writes the header at position 0 of the stream, then fires OnSave; records the CRC.
    void SaveToStream(QIODevice &fs, void *data);

    // Reads the file whole, then LoadFromStream on its bytes. Nothing at
    // that name: nothing happens and false. Anything else that cannot be
    // read (a folder, a pipe, no access, a link that leads nowhere or loops)
    // raises Exception with a French text naming the file and why. Line ends
    // a conversion altered on the file's way are read as the CR LF they were
    // (see FinsDeLigneRetablies).
    bool LoadFromFile(const QString &pf, void *data);
    // What the last LoadFromFile read, so that nobody reads the file again
    // (a second read may fail, or find another file at the name): its bytes
    // exactly as they came, before any repair of their line ends; whether
    // those were repaired (CR CR LF, LF CR, LF alone or CR alone read as CR
    // LF); the file's permission bits (st_mode & 07777) from the descriptor
    // the bytes came through, -1 when unknown. Init and a load that reads
    // nothing clear them.
    const QByteArray &OctetsFichier() const { return FOctetsFichier; }
    bool FinsDeLigneRetablies() const { return FFinsDeLigneRetablies; }
    int PermissionsFichier() const { return FPermissionsFichier; }
    // SaveToStream into memory, then the bytes go to the file through the safe
    // write (temporary file renamed over the target): an exception from
    // OnSave or from the write leaves the previous file as it was and the
    // recorded CRC unchanged. With marquerEnregistre false (a safety copy)
    // the CRC is not recorded either, and a link at that name is replaced
    // rather than followed. With cheminBak (never with a safety copy) the
    // previous file becomes that backup once the new one is safely written;
    // once the new content is in place, what could not be done after it
    // (the backup, the sync of the folder) does not undo the save: the
    // result is then why (else the empty text).
    QString SaveToFile(const QString &pf, void *data, bool marquerEnregistre = true, const QString &cheminBak = {});

    // The header and the data as one text (no event fired).
    // Reads the whole file as text; data gets what follows the header (the
    // whole text without signature, the entries then staying as they were).
    // False for a missing file.
    bool LoadFromFile(const QString &pf, QString &data);
    void SaveToFile(const QString &pf, const QString &data);
    // Replaces the header of an existing file by this one and keeps its data.
    void UpdateFile(const QString &pf);
    // The file exists and starts (after a byte-order mark) with the signature.
    static bool IsAppFH(const QString &pf);

    TFHLSevent OnLoad;
    TFHLSevent OnSave;

    // The entries' text, each entry on one line (its line breaks as U+0007).
    QString TexteEntrees() const;
    // The whole header text (signature, entries, empty line).
    QString TexteEnTete() const;

private:
    QStringList FSLprop;
    uint32_t FCRC = 0;
    QString FCodage;
    bool FSignatureLue = false;
    bool FEnTeteComplet = false;
    QByteArray FOctetsFichier;
    bool FFinsDeLigneRetablies = false;
    int FPermissionsFichier = -1;

    void enregistrerCRC();
};
