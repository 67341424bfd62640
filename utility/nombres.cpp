#include "nombres.h"

#include "exception.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <cmath>
#include <string>

namespace {

QString nonFini(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NAN");
    return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// True when the exact binary value of |v| has exactly `chiffres` decimals:
// only then does rounding to chiffres - 1 decimals meet a tie (the last
// decimal of such a value is always 5).
bool aExactementDecimales(double v, int chiffres)
{
    if (v == 0)
        return false;
    int e = 0;
    const double m = std::frexp(std::fabs(v), &e);
    const auto mantisse = static_cast<uint64_t>(std::ldexp(m, 53));
    const int bas = e - 53 + std::countr_zero(mantisse);
    return bas == -chiffres;
}

// Removes the sign of a result whose digits are all zero ("-0.000").
void sansMoinsZero(std::string &s)
{
    if (!s.empty() && s[0] == '-' && s.find_first_not_of("0.", 1) == std::string::npos)
        s.erase(0, 1);
}

// The common case written without the general conversion: at most three
// decimals and a magnitude below 10^12. v times 10^decimales is exact in
// the extended precision (53 bits of v and at most 10 of the power fit in
// 64), so rounding it half away from zero is the rounding of the exact
// value. The length written, or -1 when the case is not one of these.
int fixeRapide(char *tampon, double v, int decimales)
{
    if constexpr (std::numeric_limits<long double>::digits < 64) {
        return -1;
    } else {
        static constexpr long double puissances[] = {1.0L, 10.0L, 100.0L, 1000.0L};
        if (decimales < 0 || decimales > 3 || !(std::fabs(v) < 1e12))
            return -1;
        const long double produit = static_cast<long double>(std::fabs(v)) * puissances[decimales];
        const auto arrondi = static_cast<uint64_t>(std::floor(produit + 0.5L));
        // Digits from the last one, the decimal point among them.
        char chiffres[32];
        int n = 0;
        uint64_t reste = arrondi;
        for (int k = 0; k < decimales; ++k) {
            chiffres[n++] = static_cast<char>('0' + reste % 10);
            reste /= 10;
        }
        if (decimales > 0)
            chiffres[n++] = '.';
        do {
            chiffres[n++] = static_cast<char>('0' + reste % 10);
            reste /= 10;
        } while (reste != 0);
        int longueur = 0;
        // No sign on a result whose digits are all zero.
        if (std::signbit(v) && arrondi != 0)
            tampon[longueur++] = '-';
        while (n > 0)
            tampon[longueur++] = chiffres[--n];
        return longueur;
    }
}

std::string fixe(double v, int decimales)
{
    char rapide[40];
    if (const int n = fixeRapide(rapide, v, decimales); n >= 0)
        return std::string(rapide, static_cast<size_t>(n));
    decimales = std::clamp(decimales, 0, 400);
    static thread_local std::string tampon;
    tampon.resize(1200);
    char *debut = tampon.data();
    char *fin = debut + tampon.size();
    if (!aExactementDecimales(v, decimales + 1)) {
        auto r = std::to_chars(debut, fin, v, std::chars_format::fixed, decimales);
        std::string s(debut, r.ptr);
        sansMoinsZero(s);
        return s;
    }
    // A tie: write the exact value, drop its final 5 and round away from zero.
    auto r = std::to_chars(debut, fin, v, std::chars_format::fixed, decimales + 1);
    std::string s(debut, r.ptr);
    s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    int i = static_cast<int>(s.size()) - 1;
    for (; i >= 0; --i) {
        if (s[i] == '.')
            continue;
        if (s[i] == '-')
            break;
        if (s[i] == '9') {
            s[i] = '0';
        } else {
            ++s[i];
            break;
        }
    }
    if (i < 0 || s[i] == '-')
        s.insert(static_cast<size_t>(i + 1), 1, '1');
    return s;
}

QString aligner(QString s, int largeur, bool aGauche)
{
    if (largeur > s.size()) {
        const QString blancs(largeur - s.size(), QLatin1Char(' '));
        s = aGauche ? s + blancs : blancs + s;
    }
    return s;
}

[[noreturn]] void formatInvalide(const QString &motif)
{
    throw Exception(QStringLiteral("format invalide : ") + motif);
}

// For a number text of TexteVersReel's form (sign, digits, ".", exponent) out
// of the range of doubles: true when it is too small rather than too large,
// that is when its first significant digit lies below the units.
bool sousLePlusPetit(const std::string &a)
{
    const auto posE = std::min(a.find('e'), a.size());
    const size_t debut = !a.empty() && a[0] == '-' ? 1 : 0;
    const std::string mantisse = a.substr(debut, posE - debut);
    int64_t exposant = 0;
    if (posE < a.size()) {
        size_t i = posE + 1;
        const bool negatif = i < a.size() && a[i] == '-';
        if (i < a.size() && (a[i] == '-' || a[i] == '+'))
            ++i;
        for (; i < a.size(); ++i)
            exposant = std::min<int64_t>(exposant * 10 + (a[i] - '0'), int64_t(1) << 40);
        if (negatif)
            exposant = -exposant;
    }
    const auto point = mantisse.find('.');
    const auto entiers = static_cast<int64_t>(point == std::string::npos ? mantisse.size() : point);
    for (size_t k = 0; k < mantisse.size(); ++k) {
        const char c = mantisse[k];
        if (c >= '1' && c <= '9') {
            const int64_t rang = static_cast<int64_t>(k) < entiers ? entiers - 1 - static_cast<int64_t>(k)
                                                                   : entiers - static_cast<int64_t>(k);
            return exposant + rang < 0;
        }
    }
    return true;
}

// The common case of a decimal text of at most 15 significant digits and a
// small exponent: both the digits and the power of ten are exact doubles, so
// one multiplication or division gives the correctly rounded value, the one
// from_chars gives. False when the text is not of that kind.
bool reelExactRapide(QStringView s, double &v)
{
    static constexpr double puissances[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const qsizetype n = s.size();
    qsizetype i = 0;
    bool negatif = false;
    if (i < n && (s[i] == u'+' || s[i] == u'-'))
        negatif = s[i++] == u'-';
    uint64_t mantisse = 0;
    int significatifs = 0, chiffres = 0, decimales = 0;
    bool point = false;
    for (; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return false; // an exponent, or not a number: the full reader decides
        ++chiffres;
        if (point)
            ++decimales;
        if (mantisse == 0 && c == u'0')
            continue;
        if (++significatifs > 15)
            return false;
        mantisse = mantisse * 10 + (c - u'0');
    }
    if (chiffres == 0 || decimales > 22)
        return false;
    const double m = static_cast<double>(mantisse);
    const double x = m / puissances[decimales];
    v = negatif ? -x : x;
    return true;
}

} // namespace

QString Format(const QString &motif, std::initializer_list<ArgFormat> args)
{
    QString res;
    res.reserve(motif.size() + 16);
    auto suivant = args.begin();
    auto prendre = [&]() -> const ArgFormat & {
        if (suivant == args.end())
            formatInvalide(motif);
        return *suivant++;
    };
    auto prendreEntier = [&]() -> int {
        const auto &a = prendre();
        if (!std::holds_alternative<int64_t>(a.valeur()))
            formatInvalide(motif);
        // Bounded as a written width is: a huge value would ask for gigabytes
        // of padding, and beyond 32 bits the conversion would wrap.
        const int64_t v = std::get<int64_t>(a.valeur());
        if (v < -100000 || v > 100000)
            formatInvalide(motif);
        return static_cast<int>(v);
    };

    const int n = motif.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = motif[i];
        if (c != QLatin1Char('%')) {
            res += c;
            continue;
        }
        if (++i >= n)
            formatInvalide(motif);
        if (motif[i] == QLatin1Char('%')) {
            res += QLatin1Char('%');
            continue;
        }
        bool aGauche = false;
        if (motif[i] == QLatin1Char('-')) {
            aGauche = true;
            ++i;
        }
        int largeur = -1;
        int precision = -1;
        auto lireNombre = [&](int &cible) {
            if (i < n && motif[i] == QLatin1Char('*')) {
                cible = prendreEntier();
                ++i;
                return;
            }
            int v = -1;
            while (i < n && motif[i].isDigit() && motif[i].unicode() < 128) {
                v = (v < 0 ? 0 : v * 10) + (motif[i].unicode() - '0');
                if (v > 100000)
                    formatInvalide(motif);
                ++i;
            }
            cible = v;
        };
        lireNombre(largeur);
        if (i < n && motif[i] == QLatin1Char('.')) {
            ++i;
            lireNombre(precision);
            if (precision < 0)
                precision = 0;
        }
        if (i >= n)
            formatInvalide(motif);
        const QChar type = motif[i].toLower();
        const auto &arg = prendre().valeur();
        QString champ;
        if (type == QLatin1Char('d') || type == QLatin1Char('u') || type == QLatin1Char('x')) {
            if (!std::holds_alternative<int64_t>(arg))
                formatInvalide(motif);
            const int64_t v = std::get<int64_t>(arg);
            const bool negatif = v < 0 && type == QLatin1Char('d');
            // Magnitude computed in unsigned arithmetic so that INT64_MIN is safe.
            uint64_t mag = negatif ? uint64_t(0) - uint64_t(v) : uint64_t(v);
            // Unsigned forms of a negative 32-bit value show its 32 bits.
            if (type != QLatin1Char('d') && v < 0 && v >= INT32_MIN)
                mag = static_cast<uint32_t>(v);
            QString chiffres = QString::number(mag, type == QLatin1Char('x') ? 16 : 10).toUpper();
            if (precision > chiffres.size())
                chiffres = QString(precision - chiffres.size(), QLatin1Char('0')) + chiffres;
            champ = negatif ? QLatin1Char('-') + chiffres : chiffres;
        } else if (type == QLatin1Char('f') || type == QLatin1Char('n') || type == QLatin1Char('e') ||
                   type == QLatin1Char('g')) {
            double v = 0;
            if (std::holds_alternative<double>(arg))
                v = std::get<double>(arg);
            else if (std::holds_alternative<int64_t>(arg))
                v = static_cast<double>(std::get<int64_t>(arg));
            else
                formatInvalide(motif);
            if (!std::isfinite(v))
                champ = nonFini(v);
            else if (type == QLatin1Char('g'))
                champ = FloatToStr(v);
            else if (type == QLatin1Char('e')) {
                char tampon[64];
                auto r = std::to_chars(tampon, tampon + sizeof tampon, v, std::chars_format::scientific,
                                       precision < 0 ? 15 : std::min(precision, 40));
                champ = QString::fromLatin1(tampon, static_cast<int>(r.ptr - tampon)).toUpper();
            } else
                champ = QString::fromLatin1(fixe(v, precision < 0 ? 2 : precision));
        } else if (type == QLatin1Char('s')) {
            if (std::holds_alternative<QString>(arg))
                champ = std::get<QString>(arg);
            else
                formatInvalide(motif);
            if (precision >= 0 && precision < champ.size())
                champ.truncate(precision);
        } else {
            formatInvalide(motif);
        }
        res += aligner(champ, largeur, aGauche);
    }
    return res;
}

QString ReelVersTexte(double v, int decimales)
{
    if (!std::isfinite(v))
        return nonFini(v);
    return QString::fromLatin1(fixe(v, decimales));
}

void AjouterReel(QString &s, double v, int decimales)
{
    if (!std::isfinite(v)) {
        s.append(nonFini(v));
        return;
    }
    const std::string chiffres = fixe(v, decimales);
    s.append(QLatin1StringView(chiffres.data(), static_cast<qsizetype>(chiffres.size())));
}

QString ReelVersTexteExact(double v, int decimales)
{
    if (!std::isfinite(v))
        return nonFini(v);
    // One decimal more at a time: a double never needs more than 17
    // significant digits, so this ends, after some 340 decimals at most for
    // the smallest values; most values need no more than the first try.
    for (int n = std::max(decimales, 0);; ++n) {
        QString texte = QString::fromLatin1(fixe(v, n));
        double lu = 0;
        if (n >= 400 || (TexteVersReel(texte, lu) && lu == v))
            return texte;
    }
}

QString FloatToStr(double v)
{
    if (!std::isfinite(v))
        return nonFini(v);
    if (v == 0)
        return QStringLiteral("0");
    char tampon[64];
    auto r = std::to_chars(tampon, tampon + sizeof tampon, v, std::chars_format::scientific, 14);
    std::string s(tampon, r.ptr); // [-]d.dddddddddddddde[+-]xx
    const bool negatif = s[0] == '-';
    if (negatif)
        s.erase(0, 1);
    const auto posE = s.find('e');
    int exposant = 0;
    const char *debutExposant = s.data() + posE + 1;
    if (*debutExposant == '+')
        ++debutExposant;
    std::from_chars(debutExposant, s.data() + s.size(), exposant);
    std::string chiffres = s.substr(0, 1) + s.substr(2, posE - 2);
    while (chiffres.size() > 1 && chiffres.back() == '0')
        chiffres.pop_back();
    std::string res;
    if (exposant < -5 || exposant >= 15) {
        res = chiffres.substr(0, 1);
        if (chiffres.size() > 1)
            res += '.' + chiffres.substr(1);
        char texteExposant[8];
        const auto fin = std::to_chars(texteExposant, texteExposant + sizeof texteExposant, exposant).ptr;
        res += 'E' + std::string(texteExposant, fin);
    } else if (exposant < 0) {
        res = "0." + std::string(static_cast<size_t>(-exposant - 1), '0') + chiffres;
    } else {
        const auto entiers = static_cast<size_t>(exposant + 1);
        if (chiffres.size() <= entiers)
            res = chiffres + std::string(entiers - chiffres.size(), '0');
        else
            res = chiffres.substr(0, entiers) + '.' + chiffres.substr(entiers);
    }
    if (negatif)
        res.insert(0, 1, '-');
    return QString::fromLatin1(res);
}

bool TexteVersReel(QStringView s, double &v)
{
    if (reelExactRapide(s, v))
        return true;
    const int n = static_cast<int>(s.size());
    int i = 0;
    std::string a;
    a.reserve(static_cast<size_t>(n));
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
        if (s[i] == QLatin1Char('-'))
            a += '-';
        ++i;
    }
    int chiffres = 0;
    auto estChiffre = [&](int k) { return k < n && s[k].unicode() >= '0' && s[k].unicode() <= '9'; };
    while (estChiffre(i)) {
        a += char(s[i++].unicode());
        ++chiffres;
    }
    if (i < n && s[i] == QLatin1Char('.')) {
        a += '.';
        ++i;
        while (estChiffre(i)) {
            a += char(s[i++].unicode());
            ++chiffres;
        }
    }
    if (chiffres == 0)
        return false;
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        a += 'e';
        ++i;
        if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
            a += char(s[i++].unicode());
        if (!estChiffre(i))
            return false;
        while (estChiffre(i))
            a += char(s[i++].unicode());
    }
    if (i != n)
        return false;
    double x = 0;
    auto r = std::from_chars(a.data(), a.data() + a.size(), x);
    if (r.ec == std::errc::result_out_of_range) {
        // from_chars leaves x untouched when out of range, so the direction is
        // told from the text: underflow reads as zero, overflow is refused.
        if (!sousLePlusPetit(a))
            return false;
        x = a[0] == '-' ? -0.0 : 0.0;
    } else if (r.ec != std::errc() || r.ptr != a.data() + a.size())
        return false;
    v = x;
    return true;
}

bool TexteEcritVersReel(QStringView s, double &v)
{
    if (TexteVersReel(s, v))
        return true;
    if (s == u"NAN")
        v = std::numeric_limits<double>::quiet_NaN();
    else if (s == u"INF" || s == u"-INF")
        v = s.startsWith(u'-') ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    else
        return false;
    return true;
}

double StrToFloatDef(QStringView s, double defaut)
{
    double v = defaut;
    return TexteVersReel(s, v) ? v : defaut;
}

int32_t TexteVersEntierDef(const QString &s, int32_t defaut)
{
    int32_t v = defaut;
    return TexteVersEntier(s, v) ? v : defaut;
}

bool TexteVersEntier64(const QString &s, int64_t &v)
{
    const int n = s.size();
    int i = 0;
    bool negatif = false;
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
        negatif = s[i] == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < n && (s[i] == QLatin1Char('$') || s[i] == QLatin1Char('x') || s[i] == QLatin1Char('X'))) {
        base = 16;
        ++i;
    } else if (i + 1 < n && s[i] == QLatin1Char('0') &&
               (s[i + 1] == QLatin1Char('x') || s[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    if (i >= n)
        return false;
    uint64_t mag = 0;
    for (; i < n; ++i) {
        const char16_t c = s[i].unicode();
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        if (mag > (uint64_t(1) << 63) / uint64_t(base))
            return false;
        mag = mag * uint64_t(base) + uint64_t(d);
        if (mag > (uint64_t(1) << 63))
            return false;
    }
    if (!negatif && mag > uint64_t(INT64_MAX))
        return false;
    v = negatif ? static_cast<int64_t>(uint64_t(0) - mag) : static_cast<int64_t>(mag);
    return true;
}

bool TexteVersEntier(const QString &s, int32_t &v)
{
    int64_t w = 0;
    if (!TexteVersEntier64(s, w) || w < INT32_MIN || w > INT32_MAX)
        return false;
    v = static_cast<int32_t>(w);
    return true;
}
