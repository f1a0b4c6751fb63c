// Adaptive order-0 frequency model of the codec. The coding table only
// changes when the symbol count reaches a power of two, so encoder and
// decoder stay in step without coding anything about the model itself.
#pragma once

#include <cstdint>

namespace tamaki {

// Probabilities are 15-bit: the table's frequencies always add up to this.
inline constexpr uint32_t kProbabilityScale = 32768;

template <int N>
class FrequencyModel {
 public:
  static_assert(N > 1 && N < 32768);
  static constexpr int kSymbols = N;

  FrequencyModel() { Reset(); }

  void Reset() {
    // The first table comes from spreading the whole scale over the symbols
    // round-robin, so lower symbols get the remainder.
    const uint32_t base = kProbabilityScale / N;
    const uint32_t extra = kProbabilityScale % N;
    for (int s = 0; s < N; ++s) counts_[s] = static_cast<uint16_t>(base + (uint32_t(s) < extra));
    BuildTable(0);
    for (int s = 0; s < N; ++s) counts_[s] = 1;
    total_ = N;
    stage_ = 0;
    while (stage_ < 15 && !(uint32_t(N) < (1u << stage_))) ++stage_;
    threshold_ = 1u << stage_;
  }

  uint32_t Freq(int s) const { return freq_[s]; }
  uint32_t Cum(int s) const { return cum_[s]; }

  // The symbol whose interval holds target, or -1 when none does (only a
  // damaged stream gets there: target may be anything below 65536).
  int Find(uint32_t target) const {
    if (target >= kProbabilityScale) return -1;
    int s = lookup_[target >> kLookupShift];
    while (cum_[s] + freq_[s] <= target) ++s;
    return s;
  }

  // Counts the symbol just coded; the table it was coded with stays until
  // the next rebuild.
  void Update(int s) {
    ++counts_[s];
    ++total_;
    if (total_ == threshold_) Rebuild();
  }

 private:
  static constexpr int kLookupShift = 3;
  static constexpr int kLookupSize = kProbabilityScale >> kLookupShift;

  void Rebuild();

  void BuildTable(int shift) {
    uint32_t cum = 0;
    int bucket = 0;
    for (int s = 0; s < N; ++s) {
      const uint32_t f = uint32_t(counts_[s]) << shift;
      freq_[s] = static_cast<uint16_t>(f);
      cum_[s] = static_cast<uint16_t>(cum);
      cum += f;
      // Every bucket whose first target falls in [cum - f, cum) starts at s.
      while (bucket < kLookupSize && (uint32_t(bucket) << kLookupShift) < cum)
        lookup_[bucket++] = static_cast<uint16_t>(s);
    }
  }

  uint16_t counts_[N];
  uint16_t freq_[N];
  uint16_t cum_[N];
  uint16_t lookup_[kLookupSize];
  // Reaches 32768 in the last stage: does not fit a signed 16-bit value.
  uint32_t total_;
  int stage_;
  uint32_t threshold_;
};

template <int N>
void FrequencyModel<N>::Rebuild() {
  if (stage_ >= 15) {
    // Last stage: the table takes the raw counts (they add up to the
    // scale), then the counts are halved so that the model keeps adapting.
    BuildTable(0);
    uint32_t total = 0;
    for (int s = 0; s < N; ++s) {
      if (counts_[s] > 1) counts_[s] = static_cast<uint16_t>(counts_[s] >> 1);
      total += counts_[s];
    }
    total_ = total;
  } else {
    BuildTable(15 - stage_);
    ++stage_;
    threshold_ = 1u << stage_;
  }
}

// 0..63: match with a length value, 64..127: match of the slot's own
// length, 128..383: literal byte.
using MainModel = FrequencyModel<384>;
using LengthModel = FrequencyModel<256>;

inline constexpr int kMatchWithLength = 0;
inline constexpr int kMatchOfSlotLength = 64;
inline constexpr int kLiteral = 128;

}  // namespace tamaki
