# Third-party code, fetched by scripts/setup.sh into WB_DEPS_DIR and built
# here with MinGW: sqlite3.dll, lua54.dll and GoogleTest.
set(WB_DEPS_DIR ${CMAKE_SOURCE_DIR}/.deps CACHE PATH "Fetched third-party sources")

if(NOT EXISTS ${WB_DEPS_DIR}/sqlite3/sqlite3.c OR NOT EXISTS ${WB_DEPS_DIR}/lua/src/lua.h)
  message(FATAL_ERROR "Third-party sources missing in ${WB_DEPS_DIR}: run scripts/setup.sh")
endif()

# SQLite: the amalgamation dominates the build time; -O1 is plenty for a
# tree of robot cells.
add_library(sqlite3 SHARED ${WB_DEPS_DIR}/sqlite3/sqlite3.c)
target_include_directories(sqlite3 PUBLIC ${WB_DEPS_DIR}/sqlite3)
# SQLite's own bound on printf widths and precisions: printf('%.*c',
# 999999999, 'x') went on appending to a result refused long before for
# 4 to 7 s, in one call that neither the length limit nor the progress
# handler of the robot group panel's read could stop.
target_compile_definitions(sqlite3 PRIVATE "SQLITE_API=__declspec(dllexport)" SQLITE_THREADSAFE=1
                           SQLITE_PRINTF_PRECISION_LIMIT=1000000)
target_compile_options(sqlite3 PRIVATE -O1 -w)

# Lua 5.4: one lua54.dll shared by every Lua user in the process.
file(GLOB WB_LUA_SOURCES ${WB_DEPS_DIR}/lua/src/*.c)
list(FILTER WB_LUA_SOURCES EXCLUDE REGEX "/(lua|luac|onelua)\\.c$")
add_library(lua54 SHARED ${WB_LUA_SOURCES})
target_include_directories(lua54 PUBLIC ${WB_DEPS_DIR}/lua/src)
target_compile_definitions(lua54 PUBLIC LUA_BUILD_AS_DLL)
target_compile_options(lua54 PRIVATE -w)

# GoogleTest from Debian's sources.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
