# Cross-building for 64-bit Windows with Debian's mingw-w64 (posix threads), for running the
# results under Wine:  cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Libraries built for Windows land under PARLEX_WINDOWS_PREFIX (see scripts/dev), the static Qt
# for the window under PARLEX_WINDOWS_QT (scripts/windows-qt); nothing of the host's /usr is ever
# taken for a Windows library or header.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${PARLEX_WINDOWS_PREFIX} ${PARLEX_WINDOWS_QT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Try-compiles see the same prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PARLEX_WINDOWS_PREFIX)

# Programs stand alone: the C and C++ runtimes and winpthreads are linked in, so an .exe runs
# under Wine or on Windows without mingw's DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Tests run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
