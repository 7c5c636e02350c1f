# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix threads):
#   cmake -S . -B build-windows -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DZYNT_GUI=OFF -DZYNT_BENCH=OFF
# Only what needs no Qt builds this way. The programs are linked statically,
# so they start under Wine or on Windows without any DLL beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZYNT_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZYNT_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZYNT_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZYNT_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZYNT_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# zlib (libz-mingw-w64-dev) as libz.a, not through zlib1.dll.
set(ZLIB_USE_STATIC_LIBS ON)

# Debian has no GoogleTest or nlohmann-json built for Windows: stand-ins build
# GoogleTest from its sources and take the JSON headers from the build machine.
set(ZYNT_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
set(ZYNT_JSON_HEADERS /usr/include CACHE PATH "Folder that holds nlohmann/json.hpp")
set(GTest_DIR ${CMAKE_CURRENT_LIST_DIR}/mingw-w64 CACHE PATH "")
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/mingw-w64 CACHE PATH "")

# The test programs cannot run during the build; ctest lists their tests
# through Wine when it runs them.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
find_program(ZYNT_WINE NAMES wine)
if(ZYNT_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZYNT_WINE})
endif()
