// Writes and reads back a table of win-point records through the record store
// and prints the seconds each step took. scripts/bench-store compares that with
// copying a file of the same size.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/fixed_bytes.h"
#include "database/game_records.h"
#include "database/game_tables.h"

using namespace kobuto;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_record_store FOLDER [COUNT]\n");
    return 2;
  }
  std::string folder = argv[1];
  size_t count = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1000000;

  std::vector<AgariPointListRec> list(count);
  for (size_t i = 0; i < count; ++i) {
    AgariPointListRec& r = list[i];
    ToFixedBytes(std::to_string(200400000000 + i / 40), r.GameID);
    r.Ba = 1 + (i / 16) % 2;
    r.Kyoku = 1 + (i / 4) % 4;
    r.SeqNo = 1 + i % 4;
    r.PlayerID = 1 + (i * 7) % 50;
    r.Point = 25000 + static_cast<int32_t>(i % 1000) * 100;
    r.AddPoint = static_cast<int32_t>(i % 17) * 1000 - 8000;
  }

  using Clock = std::chrono::steady_clock;
  auto t0 = Clock::now();
  if (PutAgariPointList(folder, static_cast<int32_t>(count), list) != 0) return 1;
  auto t1 = Clock::now();
  std::vector<AgariPointListRec> read;
  if (GetAgariPointList(folder, read) != 0 || read.size() != count) return 1;
  auto t2 = Clock::now();
  std::chrono::duration<double> put = t1 - t0, get = t2 - t1;
  std::printf("records %zu bytes %zu put %.4f get %.4f\n", count, count * sizeof(AgariPointListRec),
              put.count(), get.count());
  return 0;
}
