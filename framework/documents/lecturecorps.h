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
    // whole rest and complet is false.
    QString Bloc(bool &complet);
    // The first line of the last block taken (its tag), as it stands.
    QString BaliseDernierBloc() const { return texte(m_debutBalise, m_finBalise); }
    // The value of the last block taken, once more.
    QString DernierBloc() const { return texte(m_debutBloc, m_finBloc); }
    // The first line of the last block taken is a tag as EncadrerDelim
    // writes them (else the file was damaged there, or is of another kind).
    bool BaliseEnTete() const { return m_baliseEnTete; }
    // The last block taken had no end, yet a line further on is a tag: the
    // file goes on with other blocks, so it was damaged, not cut short.
    bool BalisesPlusLoin() const { return m_balisesPlusLoin; }
    // Everything left, which is then taken.
    QString Reste();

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

    // The position of the next CR LF from m_pos, or the end.
    qsizetype finDeLigne() const;
    bool blancEntre(qsizetype debut, qsizetype fin) const;
    QString texte(qsizetype debut, qsizetype fin) const;
    // The line from debut to fin begins as a tag does.
    bool commenceParPrefixe(qsizetype debut, qsizetype fin) const;
    // A line from debut on (debut itself beginning one) is a tag.
    bool baliseAPartirDe(qsizetype debut) const;
};
