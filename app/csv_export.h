// The CSV export of a user's whole database.
#pragma once

#include <cstdint>
#include <string>

#include "stats/loaded_data.h"

namespace kobuto {

// Writes the nine CSV files into outFolder, in this order: players, yaku,
// table types, table names, games, the game index (read from userFolder's
// store for the purpose), scores, win points, win yaku. The tables come as
// loaded (data). Returns 0 or the first failure's number.
int32_t ExportCsvFiles(const std::string& userFolder, const std::string& outFolder,
                       const LoadedData& data);

}  // namespace kobuto
