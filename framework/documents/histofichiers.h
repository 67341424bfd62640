#pragma once
// The stored list of recent files (the settings value "HistoFichiers"): the
// paths, the most recent first, joined as comma text. An entry holding a
// blank, a control character, a "," or a double quote is written between
// double quotes, each double quote inside doubled; on reading, the text is
// split at "," and at blanks outside double quotes, and quoted entries are
// unquoted, so any path comes back as it was.
#include <QString>
#include <QStringList>

// At most this many recent files are stored.
inline constexpr int MaxHistoStocke = 17;

QString TexteVirgules(const QStringList &entrees);
QStringList LireTexteVirgules(const QString &texte);
