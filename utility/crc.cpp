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

inline void cumulerOctet(uint32_t &crc, uint8_t b) { crc = (crc >> 8) ^ tableCRC[(crc ^ b) & 0xFF]; }

} // namespace

void InitCRC(uint32_t &crc) { crc = 0xFFFFFFFFu; }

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

uint32_t CalCRCChaine(const QString &s)
{
    uint32_t crc;
    InitCRC(crc);
    if (s.isEmpty())
        return crc;
    // Code units fed low byte first, whatever the machine's byte order.
    for (const QChar c : s) {
        cumulerOctet(crc, static_cast<uint8_t>(c.unicode() & 0xFF));
        cumulerOctet(crc, static_cast<uint8_t>(c.unicode() >> 8));
    }
    const auto n = static_cast<uint32_t>(2 * s.size());
    for (int k = 0; k < 4; ++k)
        cumulerOctet(crc, static_cast<uint8_t>(n >> (8 * k)));
    return crc;
}
