// The score logs of tests/data/score_logs, by name.
#pragma once

#include <string>

#include "tests/support/temp_folder.h"

namespace kobuto::testing {

inline std::string ScoreLogFixture(const std::string& name) {
  return ReadBytes(std::string(KOBUTO_TEST_DATA_DIR) + "/score_logs/" + name);
}

}  // namespace kobuto::testing
