# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the posix-threads
# variant, g++-mingw-w64-x86-64-posix: std::thread and std::mutex need it), and
# running what was built under wine:
#   cmake -S . -B build-mingw -G Ninja -DQUELDA_CORE_ONLY=ON \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# Only the toolkit-free core builds this way (QUELDA_CORE_ONLY=ON); scripts/test
# runs its tests under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(quelda_mingw_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${quelda_mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${quelda_mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${quelda_mingw_triple}-windres)

# Libraries and headers of the target only; programs (the build tools) of the host.
set(CMAKE_FIND_ROOT_PATH /usr/${quelda_mingw_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every executable carries its C++ runtime and threads library, so that wine (or a
# Windows machine) runs it without the compiler's DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Programs built here run through wine (cmake/wine-run.sh: headless, quiet, in the
# prefix $WINEPREFIX or else one of the build folder's own): the build-time
# generators (tools/skingen), the tests' listing at build time (gtest_discover_tests)
# and ctest.
find_program(QUELDA_WINE NAMES wine)
if(NOT QUELDA_WINE)
  message(FATAL_ERROR "wine not found: the build runs what it builds under wine "
                      "(scripts/setup installs it)")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh
    ${CMAKE_BINARY_DIR}/wine-prefix)
