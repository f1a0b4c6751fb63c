// The three plain-named calls: on POSIX systems the paths are UTF-8 already,
// as for the tamaki_ calls.
#include "archive/tamaki.h"

extern "C" {

TAMAKI_API int32_t TAMAKI_CALL CompressToFileList(const char* archive_path, const char* dest_folder,
                                                  int32_t* error) {
  return tamaki_unpack_ex(archive_path, dest_folder, nullptr, error);
}

TAMAKI_API int32_t TAMAKI_CALL FileListToCompress(const char* source, const char* archive_path,
                                                  int32_t* error) {
  return tamaki_pack_at(source, archive_path, 0, nullptr, error);
}

TAMAKI_API int32_t TAMAKI_CALL FileListToCompressSub(const char* source,
                                                     const char* archive_path, int32_t* error) {
  return tamaki_pack_at(source, archive_path, 1, nullptr, error);
}

}  // extern "C"
