#pragma once
// Byte-level reading and writing of streams (files, buffers). Texts here are
// 8-bit and come back unchanged: decoding (Windows-1252) is the caller's.
#include <QByteArray>

class QIODevice;

// One line: the bytes up to the next CR (13). The CR and the LF after it are
// passed over; a CR without its LF ends the line too, and the byte after it
// begins the next one (it is never swallowed). At the end of the
// stream: the bytes that remain, then the empty text. A line of any length is
// returned whole.
QByteArray LireLigneFlux(QIODevice &flux);
// The same, telling whether the line had its end: a CR, with its LF when one follows.
// False for the bytes left at the end of the stream, and for a line whose CR
// is the stream's last byte.
QByteArray LireLigneFlux(QIODevice &flux, bool &terminee);

// The bytes from the stream's position to its end; the position ends at the end.
QByteArray LireResteFlux(QIODevice &flux);

// Writes the bytes at the stream's position; a short write raises Exception.
void EcrireFlux(QIODevice &flux, const QByteArray &s);
