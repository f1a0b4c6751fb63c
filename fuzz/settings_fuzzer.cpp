// libFuzzer target: the settings file reader and the tolerant parsers it feeds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/ini_file.h"
#include "common/safe_parse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  kobuto::IniFile ini;
  ini.Parse(bytes);
  // Every key is read from every section, and each value goes through all four tolerant parsers; a
  // missing key gives the empty default.
  for (const char* key : {"DateType", "Year", "Player", "UploadPassword", "UserName"}) {
    for (const char* section : {"System", "SelectKey", "ftp"}) {
      std::string value = ini.Get(section, key, "");
      kobuto::SafeInt(value);
      kobuto::SafeLong(value);
      kobuto::SafeDouble(value);
      kobuto::SafeDate(value);
    }
  }
  // Then writes into the parsed state and serializes it back out.
  ini.Set("SelectKey", "Player", "1,2");
  ini.Serialize();
  return 0;
}
