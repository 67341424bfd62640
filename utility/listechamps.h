#pragma once
// Field lists: fields joined by a separator (one character, a text, or CR LF),
// numbered from 0, never quoted or escaped. Readers of a missing field give
// the empty text; only a negative field number, the deletion of a field past
// the end, or an empty separator raise Exception.
#include <QString>
#include <QStringView>

inline const QString CRLF = QStringLiteral("\r\n");
inline constexpr QChar TAB = QChar(u'\t');
// Separator of the configuration dialog's description lines and value lists.
inline constexpr QChar SepConfig = QChar(u'\x01');

QString SansEspaces(const QString &s);

// At most n characters of texte (one at least), a longer text ending with
// "…" after them; never cut between the two halves of a character outside
// the basic plane. How a message quotes what may be long.
QString Abreger(QStringView texte, qsizetype n);

// Every CR and LF of the text is part of a CR LF (the empty text has none).
bool FinsDeLigneCRLF(QStringView texte);
// The text with CR LF for each of its line ends. A CR or a LF alone, or a LF
// CR pair, is a line end of its own (an editor or a transfer changed it);
// those that come right before a CR LF belong to that line end (CR CR LF, LF
// CR CR LF: a conversion made twice). Every line of the text thus keeps its
// characters, and the text has none of those alone any more; a text whose
// line ends are CR LF only comes back unchanged.
QString FinsDeLigneEnCRLF(QStringView texte);
// The text as one line: each of its line ends (as FinsDeLigneEnCRLF reads
// them) a space.
QString SurUneLigne(QStringView texte);

int NbSeparateurs(const QString &liste, const QString &sep);
int NbChamps(const QString &liste, const QString &sep);
int NbLignes(const QString &s);

// Position (from 1) of the first character of field n, 0 when there is no such field.
int PosNum(int n, const QString &liste, const QString &sep);

QString ExtrairePremier(QString &s, const QString &sep);
QString ExtrairePremier(QString &s, QChar sep);
QString ExtraireLigne(QString &s);
QString ExtraireDernier(QString &s, const QString &sep);
QString ExtraireDernier(QString &s, QChar sep);

QString StrChamp(int n, const QString &liste, const QString &sep);
QString StrChamp(int n, const QString &liste, QChar sep);
QString StrLigne(int n, const QString &s);

QString StrInserer(int n, const QString &champ, const QString &liste, const QString &sep, bool remplacer);
QString StrInserer(int n, const QString &champ, const QString &liste, QChar sep);
QString StrInsererLigne(int n, const QString &champ, const QString &liste);
QString StrRemplacer(int n, const QString &champ, const QString &liste, QChar sep);
QString StrRemplacer(int n, const QString &champ, const QString &liste, const QString &sep);
QString StrRemplacerLigne(int n, const QString &champ, const QString &liste);

QString StrAjouter(const QString &champ, const QString &liste, const QString &sep, bool unique);
QString StrAjouter(const QString &champ, const QString &liste, QChar sep, bool unique);
QString StrAjouterLigne(const QString &champ, const QString &liste, bool unique);

QString StrSupp(int n, const QString &liste, const QString &sep);
QString StrSupp(int n, const QString &liste, QChar sep);
QString StrSuppLigne(int n, const QString &liste);

int StrIndice(const QString &champ, const QString &liste, const QString &sep);
