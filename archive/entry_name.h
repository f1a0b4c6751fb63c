// Names of entries inside an archive are cp932 bytes with '\' between
// folders, whatever the platform that packed them. Locally (POSIX) names are
// UTF-8 with '/' between folders. Separators are found among characters, not
// bytes: the trail byte 0x5C of a double-byte character (ソ, 表) is no
// separator.
#pragma once

#include <string>
#include <string_view>

namespace tamaki {

inline constexpr char kArchiveSeparator = '\\';
inline constexpr char kLocalSeparator = '/';

enum class NameCheck {
  kOk,
  kNotCp932,  // not readable or not writable as cp932
  kUnsafe,    // would leave the folder it is unpacked into
};

// A local relative path as the archive stores it. kNotCp932 when it is not
// UTF-8, holds a character cp932 lacks, or holds a '\' of its own (which
// would come back as a separator).
NameCheck ToArchiveName(std::string_view local, std::string* archived);

// A local full path for the record of where a file came from, which nothing
// reads back: characters cp932 lacks become '?'.
std::string ToArchivePath(std::string_view local);

// An archived relative name as a local relative path, checked: kNotCp932 for
// bytes that are no cp932, kUnsafe when IsContainedName refuses it.
NameCheck ToLocalName(std::string_view archived, std::string* local);

// An archived name as UTF-8 for showing, separators kept as they are;
// bytes that are no cp932 show as U+FFFD.
std::string ToShownName(std::string_view archived);

// ToShownName with the separators turned into the local one.
std::string ToLocalPath(std::string_view archived);

// True when the name stays inside the folder it is unpacked into: it is not
// absolute, carries no drive ("C:") or server ("\\server") prefix and has no
// ".." component. Both '\' and '/' count as separators, since either one
// separates folders on some platform that unpacks.
bool IsContainedName(std::string_view archived);

}  // namespace tamaki
