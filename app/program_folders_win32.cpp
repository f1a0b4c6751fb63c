/*
 * Gives the Windows answers to the system questions of program_folders.h, reading the environment
 * through the wide API and converting each result to UTF-8. The executable's path comes from the
 * module file name, and writability is found by actually creating a probe file.
 */
#include <windows.h>

#include <cwchar>

#include "app/program_folders.h"
#include "common/error_number.h"
#include "common/paths.h"
#include "common/wide_text.h"

namespace kobuto {
namespace {

std::string Environment(const wchar_t* name) {
  const wchar_t* value = _wgetenv(name);
  return value ? Utf8OfWide(value) : std::string();
}

}  // namespace

std::string ExecutableFolder() {
  // The buffer starts at MAX_PATH (260) characters.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return ".";
    // A result equal to the buffer size means the path was cut short, so the loop retries with
    // 520, then 1040 characters and so on.
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  // Both separator kinds count; a path with neither gives ".".
  const size_t sep = path.find_last_of(L"\\/");
  return sep == std::wstring::npos ? std::string(".") : Utf8OfWide(path.substr(0, sep));
}

bool FolderIsWritable(const std::string& folder) {
  // Access rights on Windows are lists, not bits: trying is the only answer.
  const std::wstring probe = WideOf(AddPathSep(folder) + ".kobuto-write-probe-" +
                                    std::to_string(GetCurrentProcessId()));
  HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

std::string SystemUserDataFolder() {
  const std::string local = Environment(L"LOCALAPPDATA");
  return local.empty() ? std::string() : AddPathSep(local) + "Kobuto";
}

std::string SystemUserConfigFolder() {
  const std::string roaming = Environment(L"APPDATA");
  return roaming.empty() ? std::string() : AddPathSep(roaming) + "Kobuto";
}

std::string DefaultLogFolder() {
  const std::string programFiles = Environment(L"ProgramFiles");
  // home is passed as null, so a missing ProgramFiles gives the relative Wine path, not one under
  // a home folder.
  return DefaultLogFolder(programFiles.empty() ? nullptr : programFiles.c_str(), nullptr);
}

int32_t SetProgramFolderCurrent() {
  if (!SetCurrentDirectoryW(WideOf(ProgramFolder()).c_str())) {
    return ErrorFromSystemError(GetLastError());
  }
  return 0;
}

}  // namespace kobuto
