#include "archive/tokenizer.h"

#include <cstring>

namespace tamaki {
namespace {

// Number of equal bytes at a and b, looking at no more than limit bytes.
inline size_t CommonLength(const uint8_t* a, const uint8_t* b, size_t limit) {
  size_t n = 0;
  while (n + 8 <= limit) {
    uint64_t x, y;
    std::memcpy(&x, a + n, 8);
    std::memcpy(&y, b + n, 8);
    if (x != y) return n + (__builtin_ctzll(x ^ y) >> 3);
    n += 8;
  }
  while (n < limit && a[n] == b[n]) ++n;
  return n;
}

}  // namespace

Tokenizer::Tokenizer(const uint8_t* data, size_t size)
    : data_(data), size_(size), rings_(new Ring[kContexts]) {}

Match Tokenizer::FindMatch(size_t pos) const {
  const Ring& r = rings_[data_[pos - 1]];
  const uint8_t* cur = data_ + pos;
  const size_t left = size_ - pos;
  size_t best = 0;
  int chosen = -1;
  for (int s = r.head[Hash(cur[0], cur[1])]; s >= 0; s = r.next[s]) {
    const uint8_t* src = data_ + r.ring.position[s];
    // A later slot only wins with a strictly longer match, so it has to
    // agree on the first best + 1 bytes; the byte at best rejects most.
    if (src[best] != cur[best]) continue;
    if (best > 0 && std::memcmp(src, cur, best) != 0) continue;
    best += 1 + CommonLength(src + best + 1, cur + best + 1, left - best - 1);
    chosen = s;
    if (best >= left) break;
  }
  Match m;
  if (chosen < 0) return m;
  m.length = static_cast<uint32_t>(best);
  m.symbol = (chosen - r.ring.next_slot + kRingSlots) & (kRingSlots - 1);
  if (best == r.ring.length[chosen]) m.symbol += 64;
  return m;
}

void Tokenizer::Unlink(Ring& r, int slot) {
  const int n = r.next[slot];
  const int p = r.prev[slot];
  if (p >= 0) {
    r.next[p] = static_cast<int16_t>(n);
  } else {
    r.head[r.hash[slot]] = static_cast<int16_t>(n);
  }
  if (n >= 0) r.prev[n] = static_cast<int16_t>(p);
}

void Tokenizer::Register(uint8_t context, uint32_t pos, uint32_t length) {
  Ring& r = rings_[context];
  const int j = r.ring.next_slot;
  if (r.ring.filled == 0) std::memset(r.head, 0xFF, sizeof r.head);
  if (r.ring.Holds(j)) Unlink(r, j);
  // A final literal at the last byte has no second byte; it is never
  // searched again, so any chain will do.
  const uint8_t second = pos + 1 < size_ ? data_[pos + 1] : 0;
  const uint16_t h = Hash(data_[pos], second);
  r.hash[j] = h;
  r.prev[j] = -1;
  r.next[j] = r.head[h];
  if (r.next[j] >= 0) r.prev[r.next[j]] = static_cast<int16_t>(j);
  r.head[h] = static_cast<int16_t>(j);
  r.ring.Register(pos, length);
}

}  // namespace tamaki
