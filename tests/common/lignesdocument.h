#pragma once
// The lines of a document file as the tests of damaged documents handle
// them: cut from the file's bytes, damaged, put back into bytes, and told
// apart from the lines every save makes anew.
#include "framework/documents/lignesnonplacees.h"
#include "utility/ansi.h"
#include "utility/fileheader.h"
#include "utility/textes.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QStringList>

#include <utility>

// The lines of the file, as text (the files are Windows-1252).
inline QStringList LignesDocument(const QByteArray &octets)
{
    return LignesDuTexte(AnsiVersTexte(octets));
}

// The file's bytes of lines, each ended with fin.
inline QByteArray OctetsDocument(const QStringList &lignes, const char *fin = "\r\n")
{
    return TexteVersAnsi(lignes.join(QString::fromLatin1(fin)) + QString::fromLatin1(fin));
}

// The block of the calculation named nom in a sound file: its opening tag's
// line, its closing tag's line.
inline std::pair<qsizetype, qsizetype> BlocDuCalcul(const QStringList &l, const QString &nom)
{
    const qsizetype ouvre = l.indexOf(nom) - 1;
    return {ouvre, l.indexOf(l[ouvre], ouvre + 2)};
}

// The text with every tag on a line of its own: a closing tag glued to a
// value's last line, and text glued after a tag (the blanks next to the tag
// aside), count apart from it.
inline QString BalisesAPart(QString texte)
{
    static const QRegularExpression avant(QStringLiteral("([^\\n])(< d\\x{e9}limstr _*[A-Z] >)"));
    static const QRegularExpression apres(
        QStringLiteral("(< d\\x{e9}limstr _*[A-Z] >)[\\x{01}-\\x{09}\\x{0b}\\x{0c}\\x{0e}-\\x{20}]*([^\\r\\n])"));
    return texte.replace(avant, QStringLiteral("\\1\r\n\\2")).replace(apres, QStringLiteral("\\1\r\n\\2"));
}

// What the writer makes anew whatever the file held: blank lines, tags, the
// signature and the version lines the tests write.
inline bool LigneRegeneree(QStringView ligne)
{
    return ligne.trimmed().isEmpty() || EstBaliseDelim(ligne) || ligne == TFileHeader::Signature || ligne == u"5_1" ||
           ligne == u"5_7";
}
