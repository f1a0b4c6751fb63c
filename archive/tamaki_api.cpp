// The exported C functions: argument checks, the error slot, and the guard
// that keeps every C++ exception inside the library.
#include <new>
#include <string>

#include "archive/archive_reader.h"
#include "archive/archive_writer.h"
#include "archive/entry_name.h"
#include "archive/file_env.h"
#include "archive/system_error.h"
#include "archive/tamaki.h"

namespace {

using tamaki::Status;

// A null pointer becomes an empty string here, so no argument is ever passed to the std::string
// constructor as null.
std::string Text(const char* s) { return s ? std::string(s) : std::string(); }

// A caller's path with the separators the library works with.
std::string PathText(const char* s) { return tamaki::FileEnv::Default().Normalized(Text(s)); }

// Runs body and turns any exception it throws into a Status: bad_alloc becomes TAMAKI_NO_MEMORY
// and anything else a general system failure. The Status is then split in two: s.error goes to the
// error slot and s.result is returned. A null error pointer only drops the code; the call still
// runs.
template <typename Body>
int32_t Guarded(int32_t* error, Body body) {
  if (error) *error = 0;
  Status s;
  try {
    s = body();
  } catch (const std::bad_alloc&) {
    s = Status::Of(TAMAKI_NO_MEMORY, tamaki::kErrorNotEnoughMemory);
  } catch (...) {
    s = Status::System(tamaki::kErrorGeneralFailure);
  }
  if (error) *error = s.error;
  return s.result;
}

// The two paths are normalized, but time_stamp is passed on as given, and a null one becomes an
// empty string.
int32_t PackCall(const char* source, const char* archive_path, bool subfolders,
                 const char* time_stamp, int32_t* error) {
  return Guarded(error, [&] {
    tamaki::PackRequest request;
    request.source = PathText(source);
    request.archive_path = PathText(archive_path);
    request.subfolders = subfolders;
    request.time_stamp = Text(time_stamp);
    return tamaki::Pack(tamaki::FileEnv::Default(), request);
  });
}

// With null limits the UnpackLimits keep their own defaults. Otherwise all three fields are copied
// exactly as given, zeros included.
tamaki::UnpackLimits LimitsOf(const tamaki_limits* limits) {
  tamaki::UnpackLimits l;
  if (limits != nullptr) {
    l.max_entry_size = limits->max_entry_size;
    l.max_total_size = limits->max_total_size;
    l.max_entries = limits->max_entries;
  }
  return l;
}

}  // namespace

extern "C" {

// A null pointer is ignored. A caller can fill the defaults here and change just one field before
// passing the struct on.
TAMAKI_API void tamaki_default_limits(tamaki_limits* limits) {
  if (limits == nullptr) return;
  limits->max_entry_size = TAMAKI_DEFAULT_MAX_ENTRY_SIZE;
  limits->max_total_size = TAMAKI_DEFAULT_MAX_TOTAL_SIZE;
  limits->max_entries = TAMAKI_DEFAULT_MAX_ENTRIES;
}

TAMAKI_API int32_t tamaki_unpack_ex(const char* archive_path, const char* dest_folder,
                                                const tamaki_limits* limits, int32_t* error) {
  return Guarded(error, [&] {
    return tamaki::Unpack(tamaki::FileEnv::Default(), PathText(archive_path), PathText(dest_folder),
                          LimitsOf(limits));
  });
}

// Any nonzero subfolders value, not only 1, turns subfolder packing on.
TAMAKI_API int32_t tamaki_pack_at(const char* source, const char* archive_path,
                                              int32_t subfolders, const char* time_stamp,
                                              int32_t* error) {
  return PackCall(source, archive_path, subfolders != 0, time_stamp, error);
}

// Same as tamaki_list_ex with null limits, so the UnpackLimits defaults apply.
TAMAKI_API int32_t tamaki_list(const char* archive_path, tamaki_entry_fn fn, void* user,
                                           int32_t* error) {
  return tamaki_list_ex(archive_path, fn, user, nullptr, error);
}

TAMAKI_API int32_t tamaki_list_ex(const char* archive_path, tamaki_entry_fn fn,
                                              void* user, const tamaki_limits* limits,
                                              int32_t* error) {
  return Guarded(error, [&] {
    std::vector<tamaki::DirectoryRecord> records;
    uint64_t data_offset = 0;
    Status s = tamaki::ReadDirectory(tamaki::FileEnv::Default(), PathText(archive_path), &records,
                                     &data_offset, LimitsOf(limits));
    // With a null fn the directory is still read and checked, and only its status is reported.
    if (!s.ok() || fn == nullptr) return s;
    for (const tamaki::DirectoryRecord& r : records) {
      tamaki_entry e{};
      e.index = r.index;
      // These strings live only for one loop pass, so the pointers in e are valid only until fn
      // returns.
      const std::string source_path = tamaki::ToShownName(r.source_path);
      const std::string relative_name = tamaki::ToShownName(r.relative_name);
      e.source_path = source_path.c_str();
      e.relative_name = relative_name.c_str();
      e.time_stamp = r.time_stamp.c_str();
      e.size = r.size;
      e.stored_size = r.stored_size;
      e.read_error = r.read_error;
      e.check_value = r.check_value;
      e.method = r.method;
      // A nonzero return from fn stops the listing early; the call still returns the status of
      // ReadDirectory.
      if (fn(&e, user) != 0) break;
    }
    return s;
  });
}

}  // extern "C"
