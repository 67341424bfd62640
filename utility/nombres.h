#pragma once
// Locale-free numbers as text. Qt calls setlocale() on Unix, so the C
// library's printf and strtod would write and expect a "," under a French
// locale; every number the program writes or reads goes through here.
#include <QString>
#include <QStringView>

#include <cstdint>
#include <initializer_list>
#include <variant>

// One argument of Format: an integer, a real or a text.
class ArgFormat
{
public:
    ArgFormat(int v) : m_v(static_cast<int64_t>(v)) {}
    ArgFormat(unsigned v) : m_v(static_cast<int64_t>(v)) {}
    ArgFormat(long v) : m_v(static_cast<int64_t>(v)) {}
    ArgFormat(unsigned long v) : m_v(static_cast<int64_t>(v)) {}
    ArgFormat(long long v) : m_v(static_cast<int64_t>(v)) {}
    ArgFormat(unsigned long long v) : m_v(static_cast<int64_t>(v)) {}
    ArgFormat(double v) : m_v(v) {}
    ArgFormat(float v) : m_v(static_cast<double>(v)) {}
    ArgFormat(const QString &v) : m_v(v) {}
    ArgFormat(const char *v) : m_v(QString::fromUtf8(v)) {}
    const std::variant<int64_t, double, QString> &valeur() const { return m_v; }

private:
    std::variant<int64_t, double, QString> m_v;
};

// Formats as the C-style patterns the program uses: "%.3f", "%6.3f", "%2d",
// "%10.10d", "%x", "%s", "%.*f", "%-8s", "%%". Reals use "." and are rounded
// to nearest with ties away from zero; values that are not finite are written
// "NAN", "INF" and "-INF" (padded to the width like any other text).
// A pattern that does not fit its argument raises Exception.
QString Format(const QString &motif, std::initializer_list<ArgFormat> args);

// A real with the given number of decimals ("%.<n>f").
QString ReelVersTexte(double v, int decimales);
// The same appended to s, without a text of its own on the way (for the
// writers of long listings and drawing scripts).
void AjouterReel(QString &s, double v, int decimales);

// The shortest text of at least `decimales` decimals that reads back to v
// exactly: "%.<n>f" with the smallest such n. With 2 decimals, 1.2 gives
// "1.20" (as ReelVersTexte writes it), 1.237 "1.237", 0.1 + 0.2
// "0.30000000000000004" and 1e-7 "0.0000001". Values that are not finite:
// "NAN", "INF", "-INF".
QString ReelVersTexteExact(double v, int decimales);

// General format with 15 significant digits: "1.5", "100", "1E20", "1.5E-7",
// "NAN", "INF", "-INF". Scientific only below 0.00001 in magnitude or with more
// than 15 integer digits.
QString FloatToStr(double v);

// Reads a real made only of an optional sign, digits with an optional ".",
// and an optional exponent ("e" or "E", optional sign, digits). Nothing else is
// accepted: no blank, no ",", no "NAN" or "INF". Returns false and leaves v
// unchanged when the text is not such a number.
bool TexteVersReel(QStringView s, double &v);

// The same reader with a default: the value, or defaut when it does not read.
double StrToFloatDef(QStringView s, double defaut);

// Reads back a real as Format and ReelVersTexte write it: a number as
// TexteVersReel reads it, or "NAN", "INF" and "-INF" for the values that
// are not finite (exactly those texts). False, v unchanged, for anything else.
bool TexteEcritVersReel(QStringView s, double &v);

// Reads a 32-bit integer: optional sign, then decimal digits, or hexadecimal
// digits after "$", "x" or "0x" (either case). Out of range or anything else:
// false.
bool TexteVersEntier(const QString &s, int32_t &v);
bool TexteVersEntier64(const QString &s, int64_t &v);

// The same reader with a default: the value, or defaut when it does not read.
int32_t TexteVersEntierDef(const QString &s, int32_t defaut);
