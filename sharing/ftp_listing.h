// Reading a server's folder listing: MLSD lines (RFC 3659, exact UTC times)
// where the server offers them, else LIST lines in the usual Unix ("ls -l")
// and Windows ("MM-DD-YY hh:mmAM") styles. Names stay cp932 bytes here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sharing/ftp_records.h"

namespace kobuto {

struct FtpListEntry {
  std::string name;  // bytes as the server sent them
  bool isFile = false;
  int64_t size = 0;
  // Modification time as the server gave it (taken as UTC).
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};

// One line of each kind; nullopt for a line that is not an entry (a total
// line, a blank line, anything unreadable). The date parts are checked.
std::optional<FtpListEntry> ParseMlsdLine(std::string_view line);
// nowYear and nowMonth (UTC) place a Unix date without a year: the latest
// year that does not put it more than a month ahead.
std::optional<FtpListEntry> ParseListLine(std::string_view line, int nowYear, int nowMonth);

// Every entry of a listing (lines ending in CR LF or LF).
std::vector<FtpListEntry> ParseFtpListing(std::string_view listing, bool mlsd, int nowYear,
                                          int nowMonth);

// "*" any run of bytes, "?" one byte; everything else matches itself.
bool FtpPatternMatches(std::string_view pattern, std::string_view name);

// The file information record of an entry: the name as UTF-8 and the time
// converted from UTC to local time.
FtpFileInfoRec ToFileInfo(const FtpListEntry& entry);

}  // namespace kobuto
