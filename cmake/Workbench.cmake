# Helpers every module's CMakeLists uses.

# wb_add_dll(<name> SOURCES <src...> [DEF <file.def>] [LIBS <lib...>])
# A DLL in the program folder, exports listed in its .def with fixed ordinals.
function(wb_add_dll name)
  cmake_parse_arguments(A "" "DEF" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${A_SOURCES} ${A_DEF} ${CMAKE_SOURCE_DIR}/common/DllEntry.cpp)
  # The C runtime's entry, then the C++ runtime's exception pool freed when
  # the DLL is unloaded (common/DllEntry.cpp): a load/free cycle leaves no
  # memory behind.
  target_link_options(${name} PRIVATE -Wl,--entry,WbDllEntry)
  # Release DLLs are loaded and freed per call (kinematics, mesh readers,
  # model and option libraries): without the debug sections, and with file
  # sections aligned as they are mapped, Wine maps them instead of reading
  # and copying them in (see bench/dllcycle for the time per cycle).
  target_link_options(${name} PRIVATE $<$<CONFIG:Release>:-s -Wl,--file-alignment,4096>)
  if(A_LIBS)
    target_link_libraries(${name} PRIVATE ${A_LIBS})
  endif()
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
function(wb_add_resource_dll name lang rc)
  cmake_parse_arguments(A "" "" "INCLUDES" ${ARGN})
  add_library(${name} SHARED ${rc})
  set_target_properties(${name} PROPERTIES
    LINKER_LANGUAGE C
    OUTPUT_NAME ${name}
    RUNTIME_OUTPUT_DIRECTORY ${WB_BIN}/res/${lang})
  target_link_options(${name} PRIVATE -nostdlib -Wl,-e,0 -s)
  if(A_INCLUDES)
    target_include_directories(${name} PRIVATE ${A_INCLUDES})
  endif()
endfunction()

# wb_add_test(<name> SOURCES <src...> [LIBS <lib...>] [TIMEOUT <s>])
# A GoogleTest program in the program folder, run there by ctest under Wine.
function(wb_add_test name)
  cmake_parse_arguments(A "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} testsupport gmock gtest)
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${WB_BIN})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${A_TIMEOUT})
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

# wb_add_test_dll(<name> SOURCES <src...> [DEF <file.def>] [LIBS <lib...>])
# A DLL that only tests load (probes, recorders, fake applications): never
# part of the product.
function(wb_add_test_dll name)
  wb_add_dll(${name} ${ARGN})
endfunction()
