/*
 * Tamaki: packs files into a Tamaki archive and unpacks them.
 *
 * Every call is self-contained and synchronous: it allocates what it needs,
 * frees all of it before returning and leaves only files behind. No call
 * keeps state between calls, and none takes ownership of its arguments; the
 * strings only have to live for the duration of the call.
 *
 * Paths given to the tamaki_ calls are UTF-8 on every system. The three
 * plain calls (CompressToFileList, FileListToCompress, FileListToCompressSub)
 * take them as the system's programs hand them over: UTF-8 on POSIX systems,
 * the ANSI code page on Windows (cp932 on a Japanese system). On Windows '\'
 * and '/' both separate folders. Names inside an archive are cp932 bytes with folders
 * separated by '\', as every installation reads them: packing converts the
 * relative names from UTF-8 to cp932 (a name cp932 cannot hold is refused
 * with 27), unpacking and listing convert them back. Separators are
 * characters, not bytes: the trail byte 0x5C of a double-byte character
 * such as "ソ" (83 5C) or "表" (95 5C) separates nothing. The source path
 * record, which is never read back, takes '?' for characters cp932 lacks.
 *
 * Error slot: every call sets *error to 0 first. When a call fails, *error
 * receives the system error code that stood when the failure was noticed
 * (0 when none applies); callers should go by the result code. System error
 * codes, both in the error slot and as result codes, are Windows system error
 * numbers on every platform (2 = file not found, 3 = path not found,
 * 5 = access denied, 112 = disk full, ...), so that results mean the same
 * wherever the library runs. `error` may be NULL.
 *
 * Calls may run on several threads at once as long as they touch different
 * files.
 */
#ifndef TAMAKI_H
#define TAMAKI_H

#include <stdint.h>

#if defined(_WIN32)
#if defined(TAMAKI_BUILDING)
#define TAMAKI_API __declspec(dllexport)
#else
#define TAMAKI_API __declspec(dllimport)
#endif
/* The three plain calls are stdcall, as the programs that declare them by
 * name expect; the tamaki_ calls keep the C default. */
#define TAMAKI_CALL __stdcall
#else
#define TAMAKI_API __attribute__((visibility("default")))
#define TAMAKI_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Result codes. A result that is not listed here is a system error code
 * (Windows numbering, see above) met while creating a folder or a file, or
 * while writing one. Some numbers mean different things when packing and
 * when unpacking, as noted. */
enum tamaki_result {
  TAMAKI_OK = 0,
  /* pack: listing the source found nothing or failed; *error holds the
   * system error (2 when nothing matched) */
  TAMAKI_LIST_FAILED = 1,
  /* pack: the codec's output went missing. Kept for the callers' tables;
   * this build codes in memory and never returns it. */
  TAMAKI_CODEC_OUTPUT_MISSING = -1,
  /* pack: a temporary file could not be prepared or read back */
  TAMAKI_TEMP_FILE_FAILED = 1001,
  /* pack: the file list was empty */
  TAMAKI_EMPTY_LIST = 21,
  /* unpack: no memory for an entry's stored bytes (same number as above).
   * Kept for the callers' tables; this build streams every entry and never
   * returns it. */
  TAMAKI_ENTRY_NO_MEMORY = 21,
  /* all: out of memory */
  TAMAKI_NO_MEMORY = 102,
  /* pack: compressing the directory failed */
  TAMAKI_DIRECTORY_ENCODE_FAILED = 201,
  /* unpack, list: the archive file does not exist */
  TAMAKI_ARCHIVE_MISSING = 20,
  /* unpack, list: reading the header, the directory or an entry failed or
   * came up short, or the directory promises more entries than the file
   * can hold */
  TAMAKI_READ_FAILED = 22,
  /* unpack, list: the file does not begin with the archive magic "Qx4" */
  TAMAKI_NOT_AN_ARCHIVE = 23,
  /* unpack: an entry's relative name is absolute, carries a drive or a
   * server prefix, or has a ".." component. The entry is not written and
   * the call stops; entries before it stay written. */
  TAMAKI_UNSAFE_NAME = 24,
  /* unpack, list: the archive asks for more than the limits allow (see
   * tamaki_limits): more directory records than max_entries, an entry
   * larger than max_entry_size, or entries larger than max_total_size
   * together. Nothing is written. *error is 0. */
  TAMAKI_LIMIT_EXCEEDED = 25,
  /* unpack: an entry's compressed stream runs dry long before the entry's
   * size: the rest of the file would be made up. The entry is not written
   * and the call stops; entries before it stay written. *error is 0. */
  TAMAKI_ENTRY_DAMAGED = 26,
  /* pack: a relative name is not UTF-8, holds a character cp932 cannot
   * hold, or holds a '\' of its own (it would unpack as a separator);
   * unpack: an entry's name is not valid cp932. Nothing is written for the
   * name; when unpacking, entries before it stay written. *error is 1113
   * (no mapping for the character). */
  TAMAKI_NAME_NOT_CP932 = 27,
  /* unpack: an entry's CRC-16 does not match its stored check value; the
   * call stops, entries before it stay written */
  TAMAKI_CRC_MISMATCH = 101,
  /* unpack, list: expanding the directory failed */
  TAMAKI_DIRECTORY_DECODE_FAILED = 301
};

/* Limits on what one archive may make an unpacking call write. Archives
 * come from other users: without limits a few hundred crafted bytes could
 * ask for gigabytes. Each limit is inclusive (a value equal to the limit
 * passes); 0 allows nothing of that kind, UINT64_MAX / UINT32_MAX lift it.
 * Sizes are what an entry becomes on disk: its uncompressed size, or its
 * stored size when it is stored unchanged. Entries without stored bytes
 * create nothing and count only as records. */
typedef struct tamaki_limits {
  uint64_t max_entry_size; /* bytes of one entry */
  uint64_t max_total_size; /* bytes of all entries of the archive together */
  uint32_t max_entries;    /* directory records */
} tamaki_limits;

/* The limits of the calls that take none: 1 GiB per entry, 2 GiB in all,
 * 10000 entries. */
#define TAMAKI_DEFAULT_MAX_ENTRY_SIZE (UINT64_C(1) << 30)
#define TAMAKI_DEFAULT_MAX_TOTAL_SIZE (UINT64_C(1) << 31)
#define TAMAKI_DEFAULT_MAX_ENTRIES 10000u

/* Fills *limits with the defaults above, for a caller that changes only
 * some of them. */
TAMAKI_API void tamaki_default_limits(tamaki_limits* limits);

/* Unpacks the archive `archive_path` into the folder `dest_folder` (with or
 * without a trailing separator), creating missing folders, within the
 * default limits. Existing files of the same names are replaced.
 *
 * An archive beyond the limits is refused (25) before anything is written.
 * Each entry is decoded in pieces into a temporary file in its folder
 * (".tamaki-" and a unique suffix) and renamed to its name only when whole, so memory does not grow with the
 * entry's size and an entry that fails leaves no file behind. An entry with
 * an unsafe name (24), a name that is no cp932 (27), a check value that does not match (101), a
 * compressed stream that runs dry before the entry's size (26) or stored
 * bytes that cannot be read (22) stops the call; files written before it
 * stay. A folder or file that cannot be written fails only its own entry:
 * the call goes on and returns the first such system error. A stream that
 * cannot be decoded before its end is written with its undecodable tail as
 * zero bytes, within the limits (its check value normally catches that
 * first). */
TAMAKI_API int32_t TAMAKI_CALL CompressToFileList(const char* archive_path, const char* dest_folder,
                                                  int32_t* error);

/* The same as CompressToFileList within `limits` (NULL: the defaults). The
 * log service unpacks an update file of one line with, for example,
 * { 4096, 4096, 1 }. */
TAMAKI_API int32_t tamaki_unpack_ex(const char* archive_path, const char* dest_folder,
                                                const tamaki_limits* limits, int32_t* error);

/* Packs the files that `source` names into the archive `archive_path`:
 * one file, or a folder path whose last component is a wildcard pattern
 * ('*' and '?'), matched in name order. Matching folders are not descended
 * into. Files that cannot be read are left out silently; a name longer
 * than its field (259 bytes relative, 519 bytes full path) fails the call
 * with 206. The archive is written to a temporary file
 * beside the destination and renamed over it only when complete: on any
 * failure the destination is left as it was. */
TAMAKI_API int32_t TAMAKI_CALL FileListToCompress(const char* source, const char* archive_path,
                                                  int32_t* error);

/* The same as FileListToCompress, descending into the subfolders that match
 * the pattern; their files keep the subfolder path in their relative name. */
TAMAKI_API int32_t TAMAKI_CALL FileListToCompressSub(const char* source,
                                                     const char* archive_path, int32_t* error);

/* The same as the two calls above with the time stamp given instead of the
 * local time of the call: `time_stamp` is 14 digits "YYYYMMDDhhmmss" (NULL
 * takes the local time). Packing the same files with the same time stamp
 * gives the same archive bytes. `subfolders` is 0 or 1. */
TAMAKI_API int32_t tamaki_pack_at(const char* source, const char* archive_path,
                                              int32_t subfolders, const char* time_stamp,
                                              int32_t* error);

/* One entry of an archive's directory, as tamaki_list reports it. The
 * strings point into memory owned by the library that is valid only during
 * the callback. */
typedef struct tamaki_entry {
  int32_t index;              /* position in the packing call's file list */
  const char* source_path;    /* full path when packed, '\' separated, UTF-8 */
  const char* relative_name;  /* name below the destination, '\' separated,
                                 UTF-8; bytes that are no cp932 show as U+FFFD */
  const char* time_stamp;     /* "YYYYMMDDhhmmss" */
  uint32_t size;              /* uncompressed size in bytes */
  uint32_t stored_size;       /* bytes in the archive */
  uint32_t read_error;        /* always 0 in archives written by Tamaki */
  uint16_t check_value;       /* CRC-16 of the stored bytes; 0 = not checked */
  uint16_t method;            /* 0 = compressed, 1 = stored unchanged */
} tamaki_entry;

/* Called once per directory record, in directory order. Returning nonzero
 * stops the listing; tamaki_list then returns 0. */
typedef int32_t (*tamaki_entry_fn)(const tamaki_entry* entry, void* user);

/* Reads the header and the directory of `archive_path` and reports every
 * entry to `fn` without unpacking anything. Result codes as for unpacking
 * (20, 22, 23, 25, 102, 301); a header that claims more entries than the
 * default max_entries is refused with 25 before any record is read, and
 * memory follows the records the directory really holds. Nothing is
 * reported when the directory fails to decode. */
TAMAKI_API int32_t tamaki_list(const char* archive_path, tamaki_entry_fn fn, void* user,
                                           int32_t* error);

/* The same as tamaki_list with max_entries of `limits` (NULL: the
 * defaults); the size limits do not apply to listing. */
TAMAKI_API int32_t tamaki_list_ex(const char* archive_path, tamaki_entry_fn fn,
                                              void* user, const tamaki_limits* limits,
                                              int32_t* error);

#ifdef __cplusplus
}
#endif

#endif /* TAMAKI_H */
