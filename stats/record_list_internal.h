// Helpers the record list passes share; not for the views.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "common/error_number.h"
#include "common/error_report.h"
#include "database/game_records.h"
#include "database/master_records.h"
#include "stats/record_list.h"

namespace kobuto {

// How many threads GetRecordInfo shares a long computation among (2 unless
// set; 1 makes it one pass, as tests compare).
void SetRecordListThreads(int threads);

// counter += value, raising the overflow error instead of wrapping. The
// counters are 32-bit like the stored fields; running past that is an error
// of the whole computation, not a silent wrap.
inline void AddCounter(int32_t& counter, int32_t value) {
  if (__builtin_add_overflow(counter, value, &counter)) [[unlikely]] Raise(err::kOverflow);
}

// What counting the yaku of the wins needs to know of the yaku master, worked
// out once per computation instead of once per yaku row: for each yaku ID
// from 0 up to the largest, whether the master entry a search by ID finds has
// "ドラ" in its name (kDora), has not (kNotDora) or is missing (kNoEntry).
struct YakuLookup {
  enum : uint8_t { kNotDora, kDora, kNoEntry };
  std::vector<uint8_t> byID;
};
YakuLookup MakeYakuLookup(const std::vector<GeneralListRec>& yakuMaster);

// Where each yaku ID sits in one record's YakuCount (-1: not there yet), for
// IDs from 0 up to a bound; an ID beyond it is searched for.
using YakuSlots = std::vector<int32_t>;

// GetRecordInfoYakuList with the lookup already worked out; slots, when
// given, are the record's and are kept up to date.
int32_t CountRecordYaku(RecordListRec& record, std::span<const AgariYakuListRec> agariYaku,
                        const std::vector<GeneralListRec>& yakuMaster, const YakuLookup& lookup,
                        int32_t& doraNum, YakuSlots* slots = nullptr);

}  // namespace kobuto
