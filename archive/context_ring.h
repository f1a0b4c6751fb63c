// The history rings of the tokeniser. A match does not carry a distance:
// it names one of the last 64 token starts that followed the same byte as
// the one before the current position.
#pragma once

#include <cstdint>

namespace tamaki {

inline constexpr int kRingSlots = 64;
inline constexpr int kContexts = 256;

// One ring per context byte; the decoder needs nothing more. Slots at or
// beyond `filled` were never written and hold no position; they are left
// uninitialised, since most blocks touch few of the 256 rings.
struct ContextRing {
  uint16_t next_slot = 0;  // the slot the next registration overwrites
  uint16_t filled = 0;     // slots ever written
  uint32_t position[kRingSlots];
  uint32_t length[kRingSlots];

  // Slot named by a match symbol, counted from the next slot to overwrite.
  int SlotOf(int symbol) const { return (symbol + next_slot) & (kRingSlots - 1); }
  bool Holds(int slot) const { return slot < filled; }

  void Register(uint32_t pos, uint32_t len) {
    const int j = next_slot;
    position[j] = pos;
    length[j] = len;
    if (filled < j + 1) filled = static_cast<uint16_t>(j + 1);
    next_slot = static_cast<uint16_t>((j + 1) & (kRingSlots - 1));
  }
};

}  // namespace tamaki
