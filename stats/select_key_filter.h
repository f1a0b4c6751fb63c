// What a selection key lets through: its period as dates, and the tests every
// statistic applies to a game and to a player.
#pragma once

#include <cstdint>

#include "database/game_records.h"
#include "database/master_records.h"
#include "stats/select_key.h"

namespace kobuto {

// Fills StartDate and EndDate from DateType, DateYear and DateMonth; relative
// periods end on `today` (a date without time of day).
void SelectKeySetDate(SelectKey& key, double today);
// The same, ending on the local date of now.
void SelectKeySetDate(SelectKey& key);

// True when the game passes the key's table, player and date filters.
bool CheckSelectKey(const SelectKey& key, const GameListRec& game);

// True when no player is selected or the entry's ID is among the selected.
bool CheckSelectKeyID(const SelectKey& key, const GeneralListRec& player);

// Adds a player ID to the key's list unless it is there already.
void SelectKeyAddID(SelectKey& key, int32_t playerID);

// The calendar day of a date value as the number YYYYMMDD.
int32_t DayNumber(double date);

}  // namespace kobuto
