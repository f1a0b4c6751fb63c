// Generates text shaped like the mahjong client's score log (cp932, CR LF):
// game headers, player lines, hand results with yaku, dealt hands, dora and
// the lines of draws and discards. Same seed, same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tamaki::bench {

std::string GenerateScoreLog(size_t bytes, uint32_t seed = 1);

}  // namespace tamaki::bench
