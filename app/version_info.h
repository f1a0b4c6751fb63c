// What the version dialog (frmVersion) shows: the version line and the
// read-me file shipped in the program folder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kobuto {

inline constexpr const char* kReadMeFileName = "Readme.txt";

// The product description, one blank, GetVersionText(): "Kobuto Ver.0.1.0".
// Also the main window's title and closing question start with it.
std::string GetVersionLine();

// The read-me text of AddPathSep(folder) + "Readme.txt" in UTF-8 with "\n"
// line ends (CR LF, CR and LF alike; a UTF-8 byte order mark dropped). The
// file may be UTF-8 or cp932. A missing file gives an empty text and no
// message; a file that cannot be read gives the error box
// "frmVersionGetReadMe" and an empty text. Returns 0 or the error number.
int32_t GetReadMe(std::string_view folder, std::string& text);

// The read-me bytes as text: UTF-8 kept, anything else read as cp932; line
// ends made "\n".
std::string ReadMeText(std::string_view bytes);

}  // namespace kobuto
