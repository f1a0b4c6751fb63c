/*
 * Computes the CRC-16 with a 256-entry table built at compile time, one lookup per byte, and
 * tracks whether any byte was added so that empty input reports 0.
 */
#include "archive/crc16.h"

#include <array>

namespace tamaki {
namespace {

constexpr std::array<uint16_t, 256> MakeTable() {
  std::array<uint16_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xA001 : c >> 1;
    table[i] = static_cast<uint16_t>(c);
  }
  return table;
}

constexpr std::array<uint16_t, 256> kTable = MakeTable();

}  // namespace

void Crc16Stream::Add(std::span<const uint8_t> data) {
  // Empty spans leave the flag set, so adding only empty pieces still reports 0.
  if (!data.empty()) empty_ = false;
  uint16_t crc = crc_;
  for (uint8_t b : data) crc = static_cast<uint16_t>((crc >> 8) ^ kTable[(crc ^ b) & 0xFF]);
  crc_ = crc;
}

uint16_t Crc16(std::span<const uint8_t> data) {
  Crc16Stream crc;
  crc.Add(data);
  return crc.value();
}

}  // namespace tamaki
