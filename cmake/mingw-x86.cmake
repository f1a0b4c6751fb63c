# Windows, 32-bit (x86).
set(CMAKE_SYSTEM_PROCESSOR X86)
set(KOBUTO_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
