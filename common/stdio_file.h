// Opens a file by its UTF-8 path for the C library's stream calls (the FTP
// layer hands such streams to libcurl): fopen on POSIX systems, _wfopen on
// Windows. errno tells why it failed. stdio_file_posix.cpp or _win32.cpp.
#pragma once

#include <cstdio>
#include <string>

namespace kobuto {

std::FILE* OpenStdioFile(const std::string& path, const char* mode);

}  // namespace kobuto
