#include "app/version_info.h"

#include "app/users.h"
#include "common/cp932.h"
#include "common/error_report.h"
#include "common/file_system.h"
#include "common/paths.h"
#include "common/version.h"

namespace kobuto {

std::string GetVersionLine() { return std::string(kProductName) + " " + GetVersionText(); }

std::string ReadMeText(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  const std::string decoded = IsValidUtf8(bytes) ? std::string(bytes) : fromAnsi(bytes);
  // Every line end, whichever system wrote the file, becomes one line break:
  // a CR LF must not turn into an empty line.
  std::string text;
  text.reserve(decoded.size());
  for (size_t i = 0; i < decoded.size(); ++i) {
    if (decoded[i] == '\r') {
      text += '\n';
      if (i + 1 < decoded.size() && decoded[i + 1] == '\n') ++i;
    } else {
      text += decoded[i];
    }
  }
  return text;
}

int32_t GetReadMe(std::string_view folder, std::string& text) {
  text.clear();
  const std::string path = AddPathSep(folder) + kReadMeFileName;
  if (!FileExists(path)) return 0;
  std::string bytes;
  if (int32_t rc = CurrentFileSystem().ReadFile(path, &bytes)) {
    return ShowErrorBox(rc, "frmVersionGetReadMe");
  }
  text = ReadMeText(bytes);
  return 0;
}

}  // namespace kobuto
