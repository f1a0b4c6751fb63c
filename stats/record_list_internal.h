// Helpers the record list passes share; not for the views.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "database/game_records.h"
#include "database/master_records.h"
#include "stats/record_list.h"

namespace kobuto {

// counter += value, raising the overflow error instead of wrapping.
void AddCounter(int32_t& counter, int32_t value);

// For each yaku master entry (same index), whether its name contains "ドラ";
// worked out once per computation instead of once per yaku row.
std::vector<uint8_t> DoraFlags(const std::vector<GeneralListRec>& yakuMaster);

// GetRecordInfoYakuList with the dora flags already worked out.
int32_t CountRecordYaku(RecordListRec& record, std::span<const AgariYakuListRec> agariYaku,
                        const std::vector<GeneralListRec>& yakuMaster,
                        const std::vector<uint8_t>& doraFlags, int32_t& doraNum);

}  // namespace kobuto
