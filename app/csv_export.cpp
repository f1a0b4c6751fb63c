/*
 * Writes a user's database out as one CSV file per table while holding the writer lock of the
 * user's folder for the whole export. Each table goes through its own writer, and the first
 * failure ends the export with its number. Later files are then not written.
 */
#include "app/csv_export.h"

#include <vector>

#include "common/error_report.h"
#include "database/game_index.h"
#include "database/game_tables.h"
#include "database/master_lists.h"
#include "database/record_store.h"
#include "database/table_procs.h"

namespace kobuto {

int32_t ExportCsvFiles(const std::string& userFolder, const std::string& outFolder,
                       const LoadedData& data) {
  // Written as a writer of the user's folder: not in the middle of a run.
  StoreWriterLock writer(userFolder);
  if (int32_t rc = writer.Acquire()) return ShowErrorBox(rc, "ExportCsvFiles", StoreErrorText());
  if (int32_t rc = PutGeneralListCsv(0, outFolder, data.players)) return rc;
  if (int32_t rc = PutGeneralListCsv(1, outFolder, data.yaku)) return rc;
  if (int32_t rc = PutTakuTypeListCsv(outFolder, data.takuTypes)) return rc;
  if (int32_t rc = PutTakuNameListCsv(outFolder, data.takuNames)) return rc;
  if (int32_t rc = PutGameListCsv(outFolder, data.games)) return rc;
  std::vector<GameListIndexRec> index;
  int32_t rc = GetGameListIndex(userFolder, index);
  // A store without a game index is not an error here and the index file is still written. Any
  // other failure of the read ends the export.
  if (rc && !IsNotStored(rc)) return rc;
  if (int32_t rc2 = PutGameListIndexCsv(outFolder, index)) return rc2;
  if (int32_t rc2 = PutScoreListCsv(outFolder, data.scores)) return rc2;
  if (int32_t rc2 = PutAgariPointListCsv(outFolder, data.points)) return rc2;
  return PutAgariYakuListCsv(outFolder, data.agariYaku);
}

}  // namespace kobuto
