# CMake toolchain for 64-bit Windows with Debian's MinGW-w64 (POSIX thread
# model, so that std::thread and std::mutex work as on Linux).
#
# Q3V_WINDOWS_ROOTS lists the prefixes of what was built for Windows (Qt,
# libpng, zlib); scripts/windows.sh passes it as a cache value. Libraries,
# headers and packages are taken from those prefixes and MinGW's own only;
# programs (moc, uic, rcc, the compilers) always from the host.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(Q3V_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${Q3V_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${Q3V_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${Q3V_MINGW_TRIPLE}-windres)

# try_compile projects re-read this file: hand the roots on to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES Q3V_WINDOWS_ROOTS)
set(CMAKE_FIND_ROOT_PATH /usr/${Q3V_MINGW_TRIPLE} ${Q3V_WINDOWS_ROOTS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
