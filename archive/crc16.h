// CRC-16/MODBUS (reflected polynomial 0xA001, start 0xFFFF, no final XOR),
// the check value of the archive's entries.
#pragma once

#include <cstdint>
#include <span>

namespace tamaki {

// Zero bytes give 0, not the start value: a check value of 0 is never
// compared, so empty data must not yield 0xFFFF.
uint16_t Crc16(std::span<const uint8_t> data);

// The same over data that comes in pieces.
class Crc16Stream {
 public:
  void Add(std::span<const uint8_t> data);
  uint16_t value() const { return empty_ ? 0 : crc_; }

 private:
  uint16_t crc_ = 0xFFFF;
  bool empty_ = true;
};

}  // namespace tamaki
