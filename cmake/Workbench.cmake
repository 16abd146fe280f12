# Helpers every module's CMakeLists uses.
#
# Where things land:
# - WB_BIN (build/bin), the program folder, holds the product only: every
#   program and DLL target that builds there (wb_add_dll, wb_add_resource_dll,
#   a plain add_executable such as the Starters, sqlite3.dll, lua54.dll) and
#   the files registered with wb_add_product_files (data\) and
#   wb_add_settings_files (the settings file a first start reads).
# - WB_TESTS (build/tests) holds the test programs (wb_add_test), the DLLs
#   only tests load (wb_add_test_dll) and their language DLLs
#   (wb_add_test_resource_dll); WB_BENCH (build/benchmarks) the benchmarks
#   (wb_add_bench). Both folders also hold a symbolic link to every product
#   file at its place in the program folder (and the bench folder to the
#   test DLLs), so a program there finds its DLLs, res\<lang>\ and data\
#   beside itself as in the program folder. Wine loads programs and
#   libraries through such links. The folders are real directories, so a
#   test that writes a file beside itself writes into its own folder. The
#   settings files are the exception: they are not linked (see
#   wb_add_settings_files).
# A program or DLL made otherwise that would build test code (it links the
# test framework, or its sources lie in a tests/ folder) or benchmark code
# (bench/) into the program folder is moved to the test or bench folder at
# the end of the configuration, with a warning.
# Then the product is listed in build/product.txt; the test program_folder
# (run by ctest) checks build/bin against it and the imports of every
# program and DLL there.
include_guard(GLOBAL)

set(WB_TESTS ${CMAKE_BINARY_DIR}/tests)
set(WB_BENCH ${CMAKE_BINARY_DIR}/benchmarks)
set(WB_PRODUCT_LIST ${CMAKE_BINARY_DIR}/product.txt)
set(WB_LINKED_PRODUCT_LIST ${CMAKE_BINARY_DIR}/product_linked.txt)
set(WB_TEST_FILES_LIST ${CMAKE_BINARY_DIR}/testfiles.txt)
set(WB_BENCH_SOURCES ${CMAKE_SOURCE_DIR}/bench)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# wb_add_dll(<name> SOURCES <src...> [DEF <file.def>] [LIBS <lib...>])
# A DLL in the program folder, exports listed in its .def with fixed ordinals.
function(wb_add_dll name)
  _wb_shared_library(${name} ${ARGN})
  # Release DLLs are loaded and freed per call (kinematics, mesh readers,
  # model and option libraries): without the debug sections, and with file
  # sections aligned as they are mapped, Wine maps them instead of reading
  # and copying them in (see bench/dllcycle for the time per cycle).
  target_link_options(${name} PRIVATE $<$<CONFIG:Release>:-s -Wl,--file-alignment,4096>)
endfunction()

# wb_add_test_dll(<name> SOURCES <src...> [DEF <file.def>] [LIBS <lib...>])
# A DLL that only tests load (probes, recorders, fake applications): built
# into the test folder, never part of the product.
function(wb_add_test_dll name)
  _wb_shared_library(${name} ${ARGN})
  _wb_test_only(${name} ${WB_TESTS})
endfunction()

# wb_ordinal_import(<target> <file.def> <dll name>)
# An import library made from a .def with dlltool, for linking to a DLL by
# ordinal (NONAME exports), as the loader of a real caller would.
function(wb_ordinal_import target def dll)
  set(out ${CMAKE_BINARY_DIR}/lib/lib${target}.a)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_DLLTOOL} -d ${def} -D ${dll} -l ${out}
    DEPENDS ${def} VERBATIM)
  add_custom_target(${target}_implib DEPENDS ${out})
  add_library(${target} INTERFACE)
  add_dependencies(${target} ${target}_implib)
  target_link_libraries(${target} INTERFACE ${out})
endfunction()

# wb_add_resource_dll(<name> <lang id> <file.rc> [INCLUDES <dir...>])
# A resource-only language library: res\<lang>\<name>.dll, no code, no entry.
# Set OUTPUT_NAME afterwards when several languages share one file name.
function(wb_add_resource_dll name lang rc)
  _wb_resource_library(${name} ${WB_BIN}/res/${lang} ${rc} ${ARGN})
endfunction()

# wb_add_language_dlls(<owner> <name> <rc prefix> [INCLUDES <dir...>]
#                      [DEFINITIONS <def...>])
# The English (1033) and Simplified Chinese (2052) libraries of <owner>:
# res\1033\<name>.dll from <rc prefix>1033.rc and res\2052\<name>.dll from
# <rc prefix>2052.rc, built whenever <owner> is. Their scripts see
# WB_LANGUAGE_LIBRARY defined: an English text file that a library and its
# owner's own resources share words the library's texts under it, while the
# owner's own (its fallback) keep theirs.
function(wb_add_language_dlls owner name rcPrefix)
  cmake_parse_arguments(A "" "" "INCLUDES;DEFINITIONS" ${ARGN})
  foreach(lang 1033 2052)
    wb_add_resource_dll(${name}_${lang} ${lang} ${rcPrefix}${lang}.rc INCLUDES ${A_INCLUDES})
    set_target_properties(${name}_${lang} PROPERTIES OUTPUT_NAME ${name} ARCHIVE_OUTPUT_NAME ${name}_${lang})
    target_compile_definitions(${name}_${lang} PRIVATE WB_LANGUAGE_LIBRARY ${A_DEFINITIONS})
    add_dependencies(${owner} ${name}_${lang})
  endforeach()
endfunction()

# wb_add_test_resource_dll(<name> <lang id> <file.rc> [INCLUDES <dir...>])
# The same for a language library only tests load: res\<lang>\ of the test
# folder.
function(wb_add_test_resource_dll name lang rc)
  _wb_resource_library(${name} ${WB_TESTS}/res/${lang} ${rc} ${ARGN})
  _wb_test_only(${name} ${WB_TESTS}/res/${lang})
endfunction()

# wb_add_product_files(<file...>)
# Files that the build writes into the program folder by other means than a
# target of its own (data\), by their full paths under WB_BIN: part of the
# product, linked into the test and bench folders.
function(wb_add_product_files)
  foreach(file ${ARGN})
    cmake_path(IS_PREFIX WB_BIN "${file}" NORMALIZE inside)
    if(NOT inside)
      message(FATAL_ERROR "wb_add_product_files: ${file} is not in the program folder ${WB_BIN}")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY WB_PRODUCT_FILES ${ARGN})
endfunction()

# wb_add_settings_files(<file...>)
# Settings files the program folder ships with (what a first start reads),
# by their full paths under WB_BIN: product files like those above, but not
# linked into the test and bench folders. Their programs start as on a
# machine without settings unless they write a file of their own: the
# simulator tests expect the readers' defaults there, and a test writing
# its settings through a link would change the program folder's file.
function(wb_add_settings_files)
  wb_add_product_files(${ARGN})
  set_property(GLOBAL APPEND PROPERTY WB_UNLINKED_PRODUCT_FILES ${ARGN})
endfunction()

# wb_add_test(<name> SOURCES <src...> [LIBS <lib...>] [TIMEOUT <s>]
#             [FOCUS_CASES <gtest filter>])
# A GoogleTest program in the test folder, run there by ctest under Wine, in
# parallel with the other test programs.
# FOCUS_CASES names the cases that need the keyboard focus or the active
# window to stay theirs (a menu loop, Tab between controls). Under Wine any
# other test program that shows a window takes both at once (there is no
# foreground lock), so no lock among the focus users alone protects them:
# they run as the ctest test <name>_focus, alone (RUN_SERIAL, and the
# desktop_focus lock), and <name> runs the other cases.
function(wb_add_test name)
  cmake_parse_arguments(A "" "TIMEOUT;FOCUS_CASES" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} testsupport_main testsupport gmock gtest)
  _wb_test_only(${name} ${WB_TESTS})
  add_dependencies(${name} wb_tests_folder)
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  if(A_FOCUS_CASES)
    add_test(NAME ${name} COMMAND ${name} --gtest_filter=-${A_FOCUS_CASES}
             WORKING_DIRECTORY ${WB_TESTS})
    add_test(NAME ${name}_focus COMMAND ${name} --gtest_filter=${A_FOCUS_CASES}
             WORKING_DIRECTORY ${WB_TESTS})
    set_tests_properties(${name}_focus PROPERTIES TIMEOUT ${A_TIMEOUT} RUN_SERIAL TRUE
                         RESOURCE_LOCK desktop_focus)
  else()
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${WB_TESTS})
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${A_TIMEOUT})
endfunction()

# wb_add_bench(<name> [WIN32] SOURCES <src...> [LIBS <lib...>])
# A program that prints figures (not a test), in the bench folder:
#   BUILD_DIR=build-x scripts/wine.sh <name>.exe [args]
function(wb_add_bench name)
  cmake_parse_arguments(A "WIN32" "" "SOURCES;LIBS" ${ARGN})
  if(A_WIN32)
    add_executable(${name} WIN32 ${A_SOURCES})
  else()
    add_executable(${name} ${A_SOURCES})
  endif()
  if(A_LIBS)
    target_link_libraries(${name} PRIVATE ${A_LIBS})
  endif()
  _wb_test_only(${name} ${WB_BENCH})
  add_dependencies(${name} wb_bench_folder)
endfunction()

# wb_add_subfolders()
# Adds each sub-folder of the current folder that has a CMakeLists.txt, in
# name order: one sub-folder per deliverable.
function(wb_add_subfolders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# ---- internals ----------------------------------------------------------------

function(_wb_shared_library name)
  cmake_parse_arguments(A "" "DEF" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${A_SOURCES} ${A_DEF} ${CMAKE_SOURCE_DIR}/common/DllEntry.cpp)
  # The C runtime's entry, then the C++ runtime's exception pool and the
  # thread-local slots the DLL still holds freed when the DLL is unloaded
  # (common/DllEntry.cpp): a load/free cycle leaves no memory and no slot
  # behind. The DLL's TlsAlloc and TlsFree calls (winpthread's among them)
  # go through DllEntry.cpp, which keeps count of the slots.
  target_link_options(${name} PRIVATE -Wl,--entry,WbDllEntry
                      -Wl,--wrap=__imp_TlsAlloc -Wl,--wrap=__imp_TlsFree)
  if(A_LIBS)
    target_link_libraries(${name} PRIVATE ${A_LIBS})
  endif()
endfunction()

function(_wb_resource_library name folder rc)
  cmake_parse_arguments(A "" "" "INCLUDES" ${ARGN})
  add_library(${name} SHARED ${rc})
  set_target_properties(${name} PROPERTIES
    LINKER_LANGUAGE C
    OUTPUT_NAME ${name}
    RUNTIME_OUTPUT_DIRECTORY ${folder})
  target_link_options(${name} PRIVATE -nostdlib -Wl,-e,0 -s)
  if(A_INCLUDES)
    target_include_directories(${name} PRIVATE ${A_INCLUDES})
  endif()
endfunction()

# A target that is not part of the product: built into `folder`.
function(_wb_test_only name folder)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${folder} WB_TEST_ONLY TRUE)
endfunction()

# Every target of a source folder and its sub-folders.
function(_wb_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _wb_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Where a program or DLL that builds into the program folder belongs if it
# is not product: "tests" for test code (it links the test framework, or its
# sources or its CMakeLists lie in a tests/ folder), "bench" for code of
# bench/, else "" (product).
function(_wb_non_product_kind target out)
  get_target_property(libs ${target} LINK_LIBRARIES)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(kind "")
  cmake_path(IS_PREFIX WB_BENCH_SOURCES "${dir}" NORMALIZE in_bench)
  if(in_bench)
    set(kind bench)
  endif()
  if(dir MATCHES "/tests(/|$)")
    set(kind tests)
  endif()
  foreach(lib ${libs})
    if(lib MATCHES "^(gtest|gmock|gtest_main|gmock_main|testsupport|testsupport_main)$")
      set(kind tests)
    endif()
  endforeach()
  foreach(src ${sources})
    if(src MATCHES "(^|/)tests/")
      set(kind tests)
    endif()
  endforeach()
  set(${out} ${kind} PARENT_SCOPE)
endfunction()

# A test or bench program or DLL made without wb_add_test, wb_add_test_dll,
# wb_add_test_resource_dll or wb_add_bench still leaves the program folder:
# it builds at the same place below the test or bench folder.
function(_wb_move_out_of_bin target kind folder)
  cmake_path(RELATIVE_PATH folder BASE_DIRECTORY ${WB_BIN} OUTPUT_VARIABLE below)
  if(kind STREQUAL "bench")
    set(base ${WB_BENCH})
    set(what "benchmark code")
    set(helper wb_add_bench)
  else()
    set(base ${WB_TESTS})
    set(what "test code")
    set(helper "wb_add_test, wb_add_test_dll or wb_add_test_resource_dll")
  endif()
  cmake_path(APPEND base ${below} OUTPUT_VARIABLE moved)
  cmake_path(NORMAL_PATH moved)
  string(REGEX REPLACE "/$" "" moved "${moved}")
  message(WARNING "${target} is ${what}: built into ${moved}, not into the program "
          "folder. Make it with ${helper}.")
  _wb_test_only(${target} ${moved})
  set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${moved})
  if(kind STREQUAL "bench")
    add_dependencies(${target} wb_bench_folder)
  else()
    add_dependencies(${target} wb_tests_folder)
  endif()
endfunction()

# Run once every CMakeLists is read: lists the product and the test-only
# files and registers the program folder check.
function(_wb_list_product)
  _wb_targets_below(${CMAKE_SOURCE_DIR} targets)
  set(product "")
  set(test_files "")
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$")
      continue()
    endif()
    if(type STREQUAL "MODULE_LIBRARY")
      get_target_property(folder ${target} LIBRARY_OUTPUT_DIRECTORY)
    else()
      get_target_property(folder ${target} RUNTIME_OUTPUT_DIRECTORY)
    endif()
    if(NOT folder)
      continue()  # builds in its own build folder: not shipped, not linked
    endif()
    get_target_property(test_only ${target} WB_TEST_ONLY)
    cmake_path(IS_PREFIX WB_BIN "${folder}" NORMALIZE in_bin)
    if(in_bin AND NOT test_only)
      _wb_non_product_kind(${target} kind)
      if(kind)
        _wb_move_out_of_bin(${target} ${kind} ${folder})
        get_target_property(folder ${target} RUNTIME_OUTPUT_DIRECTORY)
        set(test_only TRUE)
      endif()
    endif()
    if(test_only)
      # The bench folder links the DLLs of the test folder as well.
      cmake_path(IS_PREFIX WB_TESTS "${folder}" NORMALIZE in_tests)
      if(in_tests AND NOT type STREQUAL "EXECUTABLE")
        string(APPEND test_files "$<TARGET_FILE:${target}>\n")
      endif()
    elseif(in_bin)
      string(APPEND product "$<TARGET_FILE:${target}>\n")
    endif()
  endforeach()
  set(linked "${product}")
  get_property(files GLOBAL PROPERTY WB_PRODUCT_FILES)
  get_property(unlinked GLOBAL PROPERTY WB_UNLINKED_PRODUCT_FILES)
  foreach(file ${files})
    string(APPEND product "${file}\n")
    if(NOT file IN_LIST unlinked)
      string(APPEND linked "${file}\n")
    endif()
  endforeach()
  file(GENERATE OUTPUT ${WB_PRODUCT_LIST} CONTENT "${product}")
  file(GENERATE OUTPUT ${WB_LINKED_PRODUCT_LIST} CONTENT "${linked}")
  file(GENERATE OUTPUT ${WB_TEST_FILES_LIST} CONTENT "${test_files}")

  add_test(NAME program_folder
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/CheckProgramFolder.py
            --folder ${WB_BIN} --product ${WB_PRODUCT_LIST} --objdump ${CMAKE_OBJDUMP})
endfunction()

# The links of a test or bench folder, made again whenever the lists
# change; links whose file left the lists are removed. Arguments after the
# folder: pairs of a list file and the folder its files lie in.
function(_wb_link_folder target folder)
  set(lists ${ARGN})
  set(list_files "")
  while(lists)
    list(POP_FRONT lists list_file base)
    list(APPEND list_files ${list_file})
  endwhile()
  set(stamp ${folder}/.links)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} "-DLISTS=${ARGN}"
            -P ${CMAKE_SOURCE_DIR}/cmake/LinkFolder.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${list_files} ${CMAKE_SOURCE_DIR}/cmake/LinkFolder.cmake
    COMMENT "Linking the product into ${folder}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${stamp})
endfunction()

_wb_link_folder(wb_tests_folder ${WB_TESTS} ${WB_LINKED_PRODUCT_LIST} ${WB_BIN})
_wb_link_folder(wb_bench_folder ${WB_BENCH} ${WB_LINKED_PRODUCT_LIST} ${WB_BIN} ${WB_TEST_FILES_LIST} ${WB_TESTS})
cmake_language(DEFER CALL _wb_list_product)
