// Where a logged run committed, and what a commit left in a folder: for the
// tests that stop a run at every step and look at the folder afterwards.
#pragma once

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#define XXH_INLINE_ALL
#include <xxhash.h>

#include "database/store_format.h"
#include "tests/support/fault_file_system.h"

namespace kobuto::testing {

// The changing call (1-based) of a logged run that put its commit journal in
// place under its name, or 0: from that call on the run has happened.
inline int CommitStep(const FaultFileSystem& fs) {
  const std::string name = kCommitJournal;
  for (size_t i = 0; i < fs.log().size(); ++i) {
    const std::string& step = fs.log()[i];
    // The folder ends with the system's separator, '/' or '\'.
    if (step.rfind("rename:", 0) == 0 && step.size() > name.size() &&
        step.compare(step.size() - name.size(), name.size(), name) == 0 &&
        (step[step.size() - name.size() - 1] == '/' || step[step.size() - name.size() - 1] == '\\')) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

// The files of a folder that a batch staged and its commit has yet to move
// or add (MJ_GameList.wkd.add, MJ_PlayerList.wkd.new …), sorted.
inline std::vector<std::string> StagedFiles(const std::string& folder) {
  std::vector<std::string> names;
  const std::u8string u8(folder.begin(), folder.end());
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(u8))) {
    std::string name = e.path().filename().string();
    std::string ext = e.path().extension().string();
    if ((ext == kStagedSuffix || ext == kAdditionSuffix) && e.path().stem().extension() == ".wkd") {
      names.push_back(name);
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A commit journal as the previous release wrote it: the same lines without
// the format line, and the check value of those.
inline std::string AsEarlierJournal(const std::string& journal) {
  std::string body = journal.substr(0, journal.rfind("end "));
  const std::string formatLine = std::string(kJournalFormatLine) + "\n";
  if (body.compare(0, formatLine.size(), formatLine) == 0) body.erase(0, formatLine.size());
  char check[16];
  std::snprintf(check, sizeof(check), "%08x", static_cast<uint32_t>(XXH3_64bits(body.data(), body.size())));
  return body + "end " + check + "\n";
}

}  // namespace kobuto::testing
