#pragma once
// A text cut into lines as the list widgets and memos take it.
#include <QString>
#include <QStringList>

// CR LF, a lone CR and a lone LF each end a line; a final line break opens
// no further line, so "a\r\nb\r\n" gives two lines and the empty text none.
QStringList LignesTexte(const QString &texte);
