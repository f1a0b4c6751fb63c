# Cross build for Windows (x86) with Debian's MinGW-w64. The posix thread
# model, because the core uses std::thread and std::mutex; the C and C++
# runtimes are linked in statically so that the programs and Tamaki.dll need
# no DLLs of the compiler beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR X86)
set(KOBUTO_MINGW_TRIPLE i686-w64-mingw32)

set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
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
