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
    // The value of the last block taken, once more.
    QString DernierBloc() const { return texte(m_debutBloc, m_finBloc); }
    // Everything left, which is then taken.
    QString Reste();

private:
    QStringView m_texte;
    QByteArrayView m_octets;
    bool m_ansi = false;
    qsizetype m_taille = 0;
    qsizetype m_pos = 0;
    qsizetype m_debutBloc = 0;
    qsizetype m_finBloc = 0;

    // The position of the next CR LF from m_pos, or the end.
    qsizetype finDeLigne() const;
    bool blancEntre(qsizetype debut, qsizetype fin) const;
    QString texte(qsizetype debut, qsizetype fin) const;
};
