#pragma once
// Raw bytes on the clipboard under a named format, added to the formats
// already there unless the clipboard is to be emptied first.
#include <QByteArray>
#include <QString>

class QMimeData;

// The clipboard format of HTML fragments with their header block (the one
// Windows programs read as "HTML Format"). Plain text is "text/plain".
extern const QString FormatHTMLPressePapiers;

// Puts the bytes, followed by one NUL byte, on the clipboard under the format
// (a MIME type). With vider
// false every format already on the clipboard stays, one of the same name
// being replaced.
void CopierPressePapiers(const QString &format, const QByteArray &octets, bool vider);

// Puts every format of donnees on the clipboard at once (the clipboard takes
// it), keeping the formats already there when vider is false.
void MettreDonneesPressePapiers(QMimeData *donnees, bool vider);
