# Cross build for Windows with Debian's MinGW-w64, included by mingw-x64.cmake
# and mingw-x86.cmake after they set KOBUTO_MINGW_TRIPLE. The posix thread
# model, because the core uses std::thread and std::mutex; the C and C++
# runtimes are linked in statically so that the programs and Tamaki.dll need
# no DLLs of the compiler beside them.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${KOBUTO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KOBUTO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KOBUTO_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KOBUTO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(ZLIB_USE_STATIC_LIBS ON)
# ctest runs the Windows programs through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

# The libraries built for Windows from Debian's source packages
# (scripts/build-windows) are found like those of the MinGW system folder.
if(DEFINED KOBUTO_WINDOWS_DEPS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${KOBUTO_WINDOWS_DEPS})
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KOBUTO_WINDOWS_DEPS)
