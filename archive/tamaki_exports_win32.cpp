// The three plain-named exports of Tamaki.dll as programs declare them: two
// ANSI path strings (the system's code page, cp932 on a Japanese system)
// and the error slot. They hand UTF-8 copies of the paths to the tamaki_
// calls, so that both kinds of caller take the same road.
#include "archive/tamaki.h"
#include "archive/wide_text_win32.h"

namespace {

std::string Utf8OfAnsi(const char* text) {
  return text ? tamaki::Utf8(tamaki::WideOf(text, CP_ACP)) : std::string();
}

// A missing string is a missing path, as the plain calls always reported.
const char* Arg(const char* original, const std::string& converted) {
  return original ? converted.c_str() : nullptr;
}

}  // namespace

extern "C" {

TAMAKI_API int32_t TAMAKI_CALL CompressToFileList(const char* archive_path, const char* dest_folder,
                                                  int32_t* error) {
  const std::string archive = Utf8OfAnsi(archive_path), dest = Utf8OfAnsi(dest_folder);
  return tamaki_unpack_ex(Arg(archive_path, archive), Arg(dest_folder, dest), nullptr, error);
}

TAMAKI_API int32_t TAMAKI_CALL FileListToCompress(const char* source, const char* archive_path,
                                                  int32_t* error) {
  const std::string src = Utf8OfAnsi(source), archive = Utf8OfAnsi(archive_path);
  return tamaki_pack_at(Arg(source, src), Arg(archive_path, archive), 0, nullptr, error);
}

TAMAKI_API int32_t TAMAKI_CALL FileListToCompressSub(const char* source,
                                                     const char* archive_path, int32_t* error) {
  const std::string src = Utf8OfAnsi(source), archive = Utf8OfAnsi(archive_path);
  return tamaki_pack_at(Arg(source, src), Arg(archive_path, archive), 1, nullptr, error);
}

}  // extern "C"
