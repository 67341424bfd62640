#pragma once
// The typed parameters of the configuration dialog, without any window: the
// description lines, the value list, the checks of what the user typed and
// the conversions the editors need. The dialog itself is configuration.h.
//
// A description is one line per parameter, lines joined by CR LF. A line is a
// field list joined by SepConfig (U+0001, utility/listechamps.h):
//   0 the type character (trimmed; empty counts as '0'),
//   1 the label (first column; prompt or title of the editors),
//   2 the default extension of the file dialog (types '2' and '6'),
//   3 the filter of the file dialog: description|mask|description|mask...
// The values are one field list joined by SepConfig, field i holding the
// value of line i (a heading owns its field too); missing fields read empty.
#include "utility/listechamps.h"

#include <QColor>
#include <QList>
#include <QString>

// The type characters.
namespace TypeConfig {
inline constexpr QChar Titre = u'0';      // heading: no value
inline constexpr QChar Dossier = u'1';    // a folder, full path
inline constexpr QChar Fichier = u'2';    // a file, full path
inline constexpr QChar OuiNon = u'3';     // "T" or "F"
inline constexpr QChar Entier = u'4';     // a 32-bit integer
inline constexpr QChar Texte = u'5';      // any text
inline constexpr QChar NomFichier = u'6'; // a file name without folder
inline constexpr QChar Couleur = u'7';    // a colour as its decimal number
inline constexpr QChar Liste = u'8';      // one name of a list (the printers)
} // namespace TypeConfig

struct ParamConfig
{
    QChar type = TypeConfig::Titre;
    QString libelle;
    QString extension;
    QString filtre;
};

// One description line (what a caller writes to describe a parameter).
QString LigneParamConfig(QChar type, const QString &libelle, const QString &extension = {}, const QString &filtre = {});
ParamConfig LireLigneParamConfig(const QString &ligne);
// Every line of a description, in order (an empty description has none).
QList<ParamConfig> LireDescriptionConfig(const QString &description);

// Field i of the values (empty when missing).
QString ValeurConfig(const QString &valeurs, int i);
// The values with field i replaced; a list with too few fields is padded.
QString RemplacerValeurConfig(const QString &valeurs, int i, const QString &valeur);

// "Rechercher ..." has an editor of its own for folders, files and lists.
bool TypeAvecRecherche(QChar type);
// The editor that edits a line: without search, folders, files and lists are
// edited as texts.
QChar TypeEdition(QChar type, bool recherche);

// The text shown in the value column ("T" or "F" for yes/no as stored;
// nothing for a heading or a colour, which is drawn).
QString TexteValeurAffiche(QChar type, const QString &valeur);

// What was typed for an integer, trimmed, when it reads as a 32-bit integer
// (sign, decimal digits, or hexadecimal after "$", "x", "0x"): true and
// valeur receives the trimmed text. Anything else ("12 cm"): false, valeur
// untouched.
bool LireSaisieEntier(const QString &saisie, QString &valeur);

// A colour value is the decimal number of the colour, red in the low byte
// (0x00BBGGRR), as the settings have always stored it. A text that is not
// such a number (empty, "rouge", negative, beyond 0xFFFFFF) gives black.
QColor CouleurDeValeur(const QString &valeur);
QString ValeurDeCouleur(const QColor &couleur);

// The file dialog's filter from a description|mask|... list: each pair gives
// "description (masks)", masks separated by ";" becoming spaces; pairs joined
// by ";;". A description already ending with its masks in parentheses is
// kept as it is. A last description without mask is dropped.
QString FiltreQt(const QString &filtre);
