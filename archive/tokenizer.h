// The encoder's side of the history rings: besides the slots, each ring
// keeps hash chains over the first two bytes of every slot, so that the
// match search only looks at slots that can match.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "archive/context_ring.h"

namespace tamaki {

struct Match {
  uint32_t length = 0;  // 0 or 1: no match, code a literal
  int symbol = 0;       // main-model symbol of the match
};

class Tokenizer {
 public:
  // `data` must outlive the tokenizer.
  Tokenizer(const uint8_t* data, size_t size);

  // Longest match at pos among the live slots of the ring of the byte
  // before pos. Only called for 0 < pos < size - 1.
  Match FindMatch(size_t pos) const;

  // Records the token [pos, pos + length) in the ring of `context`.
  void Register(uint8_t context, uint32_t pos, uint32_t length);

  bool HasHistory(uint8_t context) const { return rings_[context].ring.filled != 0; }

 private:
  static constexpr int kHashHeads = 512;

  // The chains of a ring are set up at its first registration.
  struct Ring {
    ContextRing ring;
    int16_t head[kHashHeads];
    int16_t next[kRingSlots];
    int16_t prev[kRingSlots];
    uint16_t hash[kRingSlots];
  };

  static uint16_t Hash(uint8_t a, uint8_t b) { return static_cast<uint16_t>(b ^ (a << 1)); }
  void Unlink(Ring& r, int slot);

  const uint8_t* data_;
  size_t size_;
  std::unique_ptr<Ring[]> rings_;  // default-initialised: untouched rings cost nothing
};

}  // namespace tamaki
