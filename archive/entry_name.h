// Names of entries inside an archive use '\' between folders, whatever the
// platform that packed them.
#pragma once

#include <string>
#include <string_view>

namespace tamaki {

inline constexpr char kArchiveSeparator = '\\';
inline constexpr char kLocalSeparator = '/';

// A local path as the archive stores it.
std::string ToArchivePath(std::string_view local);

// An archived relative name as a local relative path.
std::string ToLocalPath(std::string_view archived);

// True when the name stays inside the folder it is unpacked into: it is not
// absolute, carries no drive ("C:") or server ("\\server") prefix and has no
// ".." component. Both '\' and '/' count as separators, since either one
// separates folders on some platform that unpacks.
bool IsContainedName(std::string_view archived);

}  // namespace tamaki
