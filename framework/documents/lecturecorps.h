#pragma once
// The body of a document file as its reader walks through it: lines and
// delimited blocks taken from the front, as ExtraireLigne and ExtraireDelim
// take them. The body is either a text or the file's own Windows-1252 bytes;
// bytes are decoded only piece by piece, as each line or block is taken, so
// that no decoded copy of the whole body is ever made. Both give the same
// pieces: each byte stands for one character of its own.
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <unordered_map>

class LectureCorps
{
public:
    // A body in text form; the text must outlive the reader.
    explicit LectureCorps(QStringView texte);
    // A body in Windows-1252 bytes; they must outlive the reader.
    explicit LectureCorps(QByteArrayView octetsAnsi);

    bool Fini() const { return m_pos >= m_taille; }
    // Nothing is left but blanks and control characters (or nothing at all).
    bool Blanc() const;
    // The next line is blank: it stays to be taken.
    bool LigneBlanche() const;
    // The next line without its CR LF; the whole rest when no CR LF is left.
    QString Ligne();
    // The next delimited block in the block layout: its first line, whatever
    // it is, ends it. Without that end (a body cut short) the value is the
    // whole rest and complet is false. A tag followed by LF alone ends its
    // line too (FinsDeLigneLF).
    QString Bloc(bool &complet);
    // The first line of the last block taken (its tag), as it stands.
    QString BaliseDernierBloc() const { return texte(m_debutBalise, m_finBalise); }
    // The value of the last block taken, once more.
    QString DernierBloc() const;
    // The last block's tags end with LF alone (an editor turned its lines
    // to LF): its value is given with CR LF for every LF alone, as its
    // reader reads lines.
    bool FinsDeLigneLF() const { return m_finsLF; }
    // The first line of the last block taken is a tag as EncadrerDelim
    // writes them (else the file was damaged there, or is of another kind),
    // or begins with one that text follows (TexteApresOuverture).
    bool BaliseEnTete() const { return m_baliseEnTete; }
    // What followed, on their lines, the tags of the last block taken: the
    // text after its opening tag (typed there, or its first line once its
    // line end was lost), and the text after its closing tag, which the
    // first time its tag comes again ends the value whatever follows it.
    // Both as they stand, empty when the tag ends its line.
    QString TexteApresOuverture() const { return texte(m_debutApresOuverture, m_finApresOuverture); }
    QString TexteApresFin() const { return texte(m_debutApresFin, m_finApresFin); }
    // The last block taken had no end, or did not begin with a tag, yet a
    // line further on is a tag: the file goes on with other blocks, so it
    // was damaged, not cut short.
    bool BalisesPlusLoin() const { return m_balisesPlusLoin; }
    // Everything left, which is then taken.
    QString Reste();
    // Where the reader stands, to come back there.
    qsizetype Position() const { return m_pos; }
    // The body's text from debut to where the reader stands, as it stands.
    QString Depuis(qsizetype debut) const { return texte(debut, m_pos); }
    void Revenir(qsizetype position) { m_pos = std::clamp<qsizetype>(position, 0, m_taille); }

    // The next line is a tag as EncadrerDelim writes them.
    bool LigneEstBalise() const;

    // A damaged part of a body of blocks: it starts at the next line, which
    // should open a block and does not (a tag altered, replaced or removed,
    // stray text). It ends where reading takes up again: at the tag line from
    // which the blocks that follow read furthest, whole and one after the
    // other (the end of the body at best). That tag either closes the
    // damaged block (it is then taken with the part) or opens the next one.
    struct PartieEndommagee
    {
        QString premiereLigne;
        QString suite;           // what follows the first line, up to the end found
        bool fermee = false;     // ended by a tag line taken as its closing tag
        bool finDuCorps = false; // no tag line follows: the part is the whole rest
    };
    PartieEndommagee PrendrePartieEndommagee();

private:
    QStringView m_texte;
    QByteArrayView m_octets;
    bool m_ansi = false;
    qsizetype m_taille = 0;
    qsizetype m_pos = 0;
    qsizetype m_debutBalise = 0;
    qsizetype m_finBalise = 0;
    qsizetype m_debutBloc = 0;
    qsizetype m_finBloc = 0;
    bool m_baliseEnTete = true;
    bool m_balisesPlusLoin = false;
    bool m_finsLF = false;
    qsizetype m_debutApresOuverture = 0;
    qsizetype m_finApresOuverture = 0;
    qsizetype m_debutApresFin = 0;
    qsizetype m_finApresFin = 0;

    // The position of the next CR LF from m_pos (or from debut), or the end.
    qsizetype finDeLigne() const { return finDeLigneDe(m_pos); }
    qsizetype finDeLigneDe(qsizetype debut) const;
    // After the line that ends at fin.
    qsizetype apres(qsizetype fin) const { return std::min(fin + 2, m_taille); }
    // The line that begins at debut is a tag.
    bool baliseA(qsizetype debut) const;
    // The start of the first tag at or after debut: at the start of a line
    // (debut being one), or anywhere (a closing tag after a value that does
    // not end with a line break); -1 when none.
    qsizetype prochaineBalise(qsizetype debut, bool enDebutDeLigne) const;
    bool enDebutDeLigne(qsizetype p) const;
    // Where the terminator made of the line debutTag..finTag and CR LF occurs
    // from depuis on (-1 when it does not), and its length.
    qsizetype chercherTerminateur(qsizetype debutTag, qsizetype finTag, qsizetype depuis, qsizetype &longueur) const;
    // Where the tag debutTag..finTag occurs from depuis on, whatever follows it; -1 when it does not.
    qsizetype chercherTag(qsizetype debutTag, qsizetype finTag, qsizetype depuis) const;
    // How far whole blocks read one after the other from the line start
    // debut (blank lines between them allowed): the end of the body when
    // they reach it, else the start of the line where they stop.
    qsizetype finDesBlocs(qsizetype debut, std::unordered_map<qsizetype, qsizetype> &deja) const;
    bool blancEntre(qsizetype debut, qsizetype fin) const;
    QString texte(qsizetype debut, qsizetype fin) const;
    // The line from debut to fin begins as a tag does.
    bool commenceParPrefixe(qsizetype debut, qsizetype fin) const;
    // The length of the tag the line from debut to fin begins with, text
    // after it or not; 0 when it begins with none.
    qsizetype longueurBalise(qsizetype debut, qsizetype fin) const;
    // The position of the first LF from debut on, or the end.
    qsizetype prochainLF(qsizetype debut) const;
    char16_t caractere(qsizetype i) const
    {
        return m_ansi ? static_cast<unsigned char>(m_octets[i]) : m_texte[i].unicode();
    }
    // A line from debut on (debut itself beginning one) is a tag.
    bool baliseAPartirDe(qsizetype debut) const;
};

// The text with CR LF for every LF that no CR comes before.
QString LignesEnCRLF(const QString &texte);
