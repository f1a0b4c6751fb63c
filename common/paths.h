// Path and folder helpers. Paths are built with the platform's separator;
// the helpers that take paths apart accept both "\" and "/".
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kobuto {

#ifdef _WIN32
constexpr char kPathSep = '\\';
#else
constexpr char kPathSep = '/';
#endif

inline bool IsPathSep(char c) { return c == '\\' || c == '/'; }

// The program's UTF-8 path as the standard library's path, and back. The
// library would take a plain string in the system's code page on Windows;
// every std::filesystem call of the program goes through these two.
std::filesystem::path PathOf(std::string_view utf8);
std::string Utf8Of(const std::filesystem::path& path);

// path with a separator appended, unless it is empty or already ends with one.
// Every file of a user's folder is AddPathSep(folder) + file name.
std::string AddPathSep(std::string_view path);

// -1 when path names an existing file or folder, else 0 (also on any error
// and for an empty path). The two are the same test under two names.
int32_t FileExists(std::string_view path);
int32_t FolderExists(std::string_view path);

// The folder prefixes MakeFolders checks and creates, in order, each ending
// with a separator. A leading root separator is not one of them, nor the
// server of a network path ("\\server\share\a" gives "\\server\share\" first).
std::vector<std::string> FolderPrefixesToCreate(std::string_view path);

// Creates a new folder named prefix plus a unique suffix; *made receives
// its path. 0 or the error number.
int32_t MakeUniqueFolder(const std::string& prefix, std::string* made);

// Creates every missing folder along path. 0 or the error number; shows no box.
// A prefix that exists as a file is a path/file access error (75).
int32_t MakeFolders(std::string_view path);

// Deletes the folder (one trailing separator allowed) with everything in it.
// A missing folder is not an error. Refuses a root, "." or ".." and a path
// that is a file (75). 0 or the error number; shows no box.
int32_t DeleteFolder(std::string_view path);

// Makes an existing file writable for its owner, keeping its other permissions.
// Errors are ignored.
void ClearReadOnly(std::string_view path);

// Splits fullPath at its last separator. The last component is the file name
// when it contains "."; otherwise the whole path is the folder. The folder has
// no trailing separator except for a root ("/a.txt" gives "/" and "a.txt").
// Both outputs are cleared first. Returns 0 or the error number.
int32_t SplitPath(std::string_view fullPath, std::string& folder, std::string& fileName);

// 0 when name contains one of \ / : * ? " < > |, else -1. Emptiness is the
// caller's check.
int32_t IsValidFileName(std::string_view name);

}  // namespace kobuto
