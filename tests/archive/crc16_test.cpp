#include "archive/crc16.h"

#include <gtest/gtest.h>

#include <string>

namespace tamaki {
namespace {

TEST(Crc16, ModbusCheckValues) {
  struct Case {
    std::string data;
    uint16_t crc;
  } cases[] = {
      {"", 0x0000},  // not the start value: 0 means "not compared"
      {"abc", 0x5749},
      {"123456789", 0x4B37},
      {std::string(1, '\0'), 0x40BF},
      {std::string("\xFF\xFF", 2), 0x0000},  // a real CRC of 0 exists too
      {"Qx4", 0xC603},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Crc16({reinterpret_cast<const uint8_t*>(c.data.data()), c.data.size()}), c.crc)
        << "\"" << c.data << "\" (" << c.data.size() << " bytes)";
  }
}

}  // namespace
}  // namespace tamaki
