#include "crc.h"

#include <array>

namespace {

constexpr std::array<uint32_t, 256> construireTable()
{
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        t[i] = c;
    }
    return t;
}

constexpr auto tableCRC = construireTable();

// Tables of the same CRC over 1 to 8 bytes at once: tablesCRC[k][b] is the
// effect of byte b followed by k zero bytes. Eight bytes (four code units of
// a text) then cost eight lookups and no dependency between them.
constexpr std::array<std::array<uint32_t, 256>, 8> construireTables()
{
    std::array<std::array<uint32_t, 256>, 8> t{};
    t[0] = construireTable();
    for (size_t k = 1; k < 8; ++k)
        for (size_t i = 0; i < 256; ++i)
            t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    return t;
}

constexpr auto tablesCRC = construireTables();

inline void cumulerOctet(uint32_t &crc, uint8_t b)
{
    crc = (crc >> 8) ^ tableCRC[(crc ^ b) & 0xFF];
}

// Four code units, each low byte first, whatever the machine's byte order.
inline void cumulerQuatreUnites(uint32_t &crc, const char16_t *u)
{
    const uint32_t un = (uint32_t(u[0]) | uint32_t(u[1]) << 16) ^ crc;
    const uint32_t deux = uint32_t(u[2]) | uint32_t(u[3]) << 16;
    crc = tablesCRC[7][un & 0xFF] ^ tablesCRC[6][(un >> 8) & 0xFF] ^ tablesCRC[5][(un >> 16) & 0xFF] ^
          tablesCRC[4][un >> 24] ^ tablesCRC[3][deux & 0xFF] ^ tablesCRC[2][(deux >> 8) & 0xFF] ^
          tablesCRC[1][(deux >> 16) & 0xFF] ^ tablesCRC[0][deux >> 24];
}

} // namespace

void InitCRC(uint32_t &crc)
{
    crc = 0xFFFFFFFFu;
}

void CumulerCRC(uint32_t &crc, const void *donnees, int32_t nombre, bool avecLongueur)
{
    const auto *p = static_cast<const uint8_t *>(donnees);
    for (int32_t i = 0; i < nombre; ++i)
        cumulerOctet(crc, p[i]);
    if (avecLongueur) {
        const auto n = static_cast<uint32_t>(nombre);
        for (int k = 0; k < 4; ++k)
            cumulerOctet(crc, static_cast<uint8_t>(n >> (8 * k)));
    }
}

uint32_t CalCRCTampon(const void *donnees, int32_t nombre)
{
    uint32_t crc;
    InitCRC(crc);
    CumulerCRC(crc, donnees, nombre, true);
    return crc;
}

uint32_t CalCRCChaine(QStringView s)
{
    uint32_t crc;
    InitCRC(crc);
    if (s.isEmpty())
        return crc;
    const char16_t *u = s.utf16();
    const qsizetype n = s.size();
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4)
        cumulerQuatreUnites(crc, u + i);
    for (; i < n; ++i) {
        cumulerOctet(crc, static_cast<uint8_t>(u[i] & 0xFF));
        cumulerOctet(crc, static_cast<uint8_t>(u[i] >> 8));
    }
    const auto longueur = static_cast<uint32_t>(2 * n);
    for (int k = 0; k < 4; ++k)
        cumulerOctet(crc, static_cast<uint8_t>(longueur >> (8 * k)));
    return crc;
}
