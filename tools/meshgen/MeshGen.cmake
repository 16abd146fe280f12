# wb_meshgen(<robot> <out_dir> <files_var> <comment>): the files meshgen.py
# writes for <robot> (asked of meshgen.py itself at configure time, so the
# list cannot drift from the generator) and the build-time command that
# writes them into <out_dir>, run again when any meshgen source changes.
# <files_var> gets the full paths of the generated files; a target of the
# calling folder must depend on them for the command to run.
function(wb_meshgen robot out_dir files_var comment)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(meshgen_dir ${CMAKE_SOURCE_DIR}/tools/meshgen)
  file(GLOB meshgen_sources CONFIGURE_DEPENDS ${meshgen_dir}/*.py)

  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${meshgen_dir}/meshgen.py --list ${robot}
    OUTPUT_VARIABLE names OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" names "${names}")
  list(TRANSFORM names PREPEND ${out_dir}/ OUTPUT_VARIABLE files)

  add_custom_command(
    OUTPUT ${files}
    COMMAND ${Python3_EXECUTABLE} ${meshgen_dir}/meshgen.py ${robot} ${out_dir}
    DEPENDS ${meshgen_sources}
    COMMENT "${comment}"
    VERBATIM)
  set(${files_var} ${files} PARENT_SCOPE)
endfunction()
