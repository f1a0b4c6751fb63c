// Times loading a user's database and computing the player records over all
// players and all dates. Usage: bench_record_list USER_FOLDER [REPEAT]
// Prints one line per step with the seconds it took (the record list the best
// of REPEAT runs).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "stats/loaded_data.h"
#include "stats/record_list.h"
#include "stats/select_key.h"
#include "stats/select_key_filter.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kobuto;
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_record_list USER_FOLDER [REPEAT]\n");
    return 2;
  }
  const int repeat = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;

  LoadedData data;
  auto start = std::chrono::steady_clock::now();
  if (LoadUserTables(argv[1], data) != 0 || !data.loaded) return 1;
  std::printf("load\t%.3f\tgames %zu, players %zu, win-point rows %zu\n", Seconds(start),
              data.games.size(), data.players.size(), data.points.size());

  SelectKey key;
  SelectKeyInit(key, 0);
  key.DateType = 0;
  key.GameCount = 0;
  SelectKeySetDate(key);
  double best = 1e9;
  std::vector<RecordListRec> list;
  for (int i = 0; i < repeat; ++i) {
    start = std::chrono::steady_clock::now();
    if (CreateRecordList(data, key, list) != 0) return 1;
    best = std::min(best, Seconds(start));
  }
  std::printf("records\t%.3f\trecords %zu\n", best, list.size());
  return 0;
}
