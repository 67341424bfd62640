#pragma once
// The CRC-32 that detects modifications: the reflected table of polynomial
// 0xEDB88320, start value 0xFFFFFFFF, the data then (optionally) the four
// bytes of their count in little-endian order, and no final complement.
#include <QString>
#include <QStringView>

#include <cstdint>

void InitCRC(uint32_t &crc);
void CumulerCRC(uint32_t &crc, const void *donnees, int32_t nombre, bool avecLongueur);
uint32_t CalCRCTampon(const void *donnees, int32_t nombre);
// Over the UTF-16 code units of the text, little-endian; the empty text
// leaves the start value.
uint32_t CalCRCChaine(QStringView s);
