// What may be analysed as a score log: a regular file that holds games. The
// one check of every analysis run, from the window and from the command line,
// so that a folder, a FIFO, a device or a program binary is refused at once
// with a clear message instead of hanging the run or being stored as the log.
#pragma once

#include <cstdint>
#include <string>

#include "common/error_number.h"

namespace kobuto {

class ScoreLogReader;

// The statuses of a refused log.
constexpr int32_t kLogNotAFile = err::kPathFileAccess;    // a folder or a special file
constexpr int32_t kLogNotAScoreLog = err::kBadFileMode;   // binary, or text without games
constexpr int32_t kLogChanged = err::kInputPastEnd;       // shorter than when reading began

// Before the log is opened for reading: only a regular file passes, and one
// whose beginning is binary (a NUL byte before any game header) is not a
// score log. Never blocks: a FIFO is not opened. 0, or the status after the
// message was shown.
int32_t CheckLogFile(const std::string& path);

// After the log was read: a log that shrank meanwhile is told as changed (the
// caller stores nothing), and one in which no game header was found although
// it holds text is not a score log. An empty or blank file is an empty log.
// 0, or the status after the message was shown.
int32_t CheckLogRead(const ScoreLogReader& reader, const std::string& path, int64_t gamesRead);

}  // namespace kobuto
