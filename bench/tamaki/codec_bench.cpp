// In-process speed of the block codec on the shapes it meets: a score log,
// plain text and incompressible bytes.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "archive/codec.h"
#include "score_log_generator.h"

namespace {

// 4 << 20 is 4,194,304 bytes per input.
constexpr size_t kSize = 4 << 20;

// Fixed seeds give the same bytes on every run, so timings and ratios can be compared between
// runs.
std::vector<uint8_t> Input(int shape) {
  std::string s;
  if (shape == 0) {
    s = tamaki::bench::GenerateScoreLog(kSize);
  } else if (shape == 1) {
    // English-like text: a small vocabulary in varied order.
    static const char* kWords[] = {"the ", "archive ", "of ", "games ", "and ", "players ",
                                   "is ",  "packed ",  "into ", "one ", "file ", "with ",
                                   "a ",   "codec ",   "that ", "keeps ", "history ", ".\n"};
    std::mt19937 rng(3);
    while (s.size() < kSize) s += kWords[rng() % std::size(kWords)];
    // The last word usually overshoots, and trimming keeps every shape at exactly kSize.
    s.resize(kSize);
  } else {
    std::mt19937_64 rng(5);
    s.resize(kSize);
    // rng() >> 56 keeps the top byte of each 64-bit draw.
    for (char& c : s) c = static_cast<char>(rng() >> 56);
  }
  return std::vector<uint8_t>(s.begin(), s.end());
}

// The ratio comes from the last iteration's output size divided by the input size; below 1 means
// the output is smaller.
void BM_Encode(benchmark::State& state) {
  const std::vector<uint8_t> in = Input(static_cast<int>(state.range(0)));
  size_t out_size = 0;
  for (auto _ : state) {
    const std::vector<uint8_t> out = tamaki::EncodeBlock(in);
    out_size = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  // Throughput counts uncompressed bytes for both encode and decode.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
  state.counters["ratio"] = double(out_size) / double(in.size());
}

void BM_Decode(benchmark::State& state) {
  const std::vector<uint8_t> in = Input(static_cast<int>(state.range(0)));
  // Encoding happens once, outside the timed loop, and out is sized to the original length up
  // front, so only DecodeBlock is measured.
  const std::vector<uint8_t> stream = tamaki::EncodeBlock(in);
  std::vector<uint8_t> out(in.size());
  for (auto _ : state) {
    tamaki::DecodeBlock(stream, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
}

// 0: score log, 1: text, 2: random bytes.
BENCHMARK(BM_Encode)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
