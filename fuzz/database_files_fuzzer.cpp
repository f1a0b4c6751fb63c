// libFuzzer target: reading a table file of the record store and the master
// CSV files from arbitrary bytes, through an in-memory file system.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/error_number.h"
#include "common/file_system.h"
#include "common/ui.h"
#include "database/master_lists.h"
#include "database/record_store.h"

namespace {

// Every file of the folder holds the fuzz input; nothing can be written.
class OneBufferFileSystem : public kobuto::FileSystem {
 public:
  // Returned for every path, so the table file, the journal name and the CSV files all read the
  // same input.
  std::string bytes;
  int32_t FileSize(const std::string&, uint64_t* size) override {
    *size = bytes.size();
    return 0;
  }
  int32_t ReadAt(const std::string&, uint64_t offset, void* buffer, size_t n) override {
    // Testing n against size minus offset, after checking offset, cannot overflow as offset plus n
    // could; a read past the end fails with kInputPastEnd.
    if (offset > bytes.size() || n > bytes.size() - offset) return kobuto::err::kInputPastEnd;
    std::memcpy(buffer, bytes.data() + offset, n);
    return 0;
  }
  int32_t WriteFile(const std::string&, std::span<const std::string_view>, bool) override {
    return kobuto::err::kPermissionDenied;
  }
  int32_t Rename(const std::string&, const std::string&) override {
    return kobuto::err::kPermissionDenied;
  }
  // Remove and SyncFolder report success so that clean-up steps carry on into the reads.
  int32_t Remove(const std::string&) override { return 0; }
  int32_t PatchFile(const std::string&, uint64_t, std::span<const std::string_view>, uint64_t,
                    bool) override {
    return kobuto::err::kPermissionDenied;
  }
  int32_t SyncFolder(const std::string&) override { return 0; }
  // An empty listing: the folder shows no other files.
  int32_t ListFolder(const std::string&, std::vector<std::string>* names) override {
    names->clear();
    return 0;
  }
};

class SilentUi : public kobuto::Ui {
 public:
  // Every message box is answered Ok at once, so error boxes never wait for a user.
  kobuto::MsgAnswer ShowMessage(std::string_view, std::string_view, kobuto::MsgIcon,
                                kobuto::MsgButtons) override {
    return kobuto::MsgAnswer::Ok;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Both objects live across inputs; only bytes is replaced for each one.
  static SilentUi ui;
  static OneBufferFileSystem fs;
  kobuto::ScopedUi useUi(&ui);
  kobuto::ScopedFileSystem useFs(&fs);
  // The journal of an interrupted batch is read first: make it absent.
  fs.bytes.assign(reinterpret_cast<const char*>(data), size);

  using kobuto::TableId;
  // Three tables with different record types and sizes.
  for (TableId table : {TableId::GameList, TableId::AgariPointList, TableId::PlayerList}) {
    int32_t count = 0;
    // The count cap bounds the buffer, e.g. 99,999 records times the record size.
    if (kobuto::StoreExist(table, "f", &count) == 0 && count < 100000) {
      // The extra byte keeps the buffer non-empty, so data() points to storage even when count is
      // 0.
      std::vector<char> records(static_cast<size_t>(count) * kobuto::InfoOf(table).recordSize + 1);
      kobuto::StoreGet(table, "f", count, records.data());
    }
  }
  std::vector<kobuto::GeneralListRec> general;
  // Kind 1 is the yaku list.
  kobuto::GetGeneralListCsv(1, "f", general);
  std::vector<kobuto::TakuTypeListRec> types;
  kobuto::GetTakuTypeListCsv("f", types);
  std::vector<kobuto::TakuNameListRec> names;
  kobuto::GetTakuNameListCsv("f", names);
  return 0;
}
