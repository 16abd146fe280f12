# cmake -DFOLDER=<folder> -DLISTS=<list;base;list;base...> -P LinkFolder.cmake
# Makes FOLDER look like the program folder: for each file named in a list
# (full paths, one a line) a symbolic link at the same place relative to
# FOLDER as the file has relative to its base folder. The links are
# relative, so the build folder can move; directories are real, so what a
# program writes beside itself stays in FOLDER. A link whose file is no
# longer listed is removed; real files (the test programs and DLLs built
# there) are never touched.
cmake_minimum_required(VERSION 3.20)

if(NOT FOLDER OR NOT LISTS)
  message(FATAL_ERROR "LinkFolder.cmake: FOLDER and LISTS are required")
endif()

set(wanted "")
set(pairs ${LISTS})
while(pairs)
  list(POP_FRONT pairs list_file base)
  file(STRINGS ${list_file} files)
  foreach(file ${files})
    file(RELATIVE_PATH rel ${base} ${file})
    set(link ${FOLDER}/${rel})
    list(APPEND wanted ${rel})
    get_filename_component(dir ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(RELATIVE_PATH target ${dir} ${file})
    if(IS_SYMLINK ${link})
      file(READ_SYMLINK ${link} current)
      if(current STREQUAL target)
        continue()
      endif()
      file(REMOVE ${link})
    elseif(EXISTS ${link})
      message(WARNING "${link} is built there and also listed from ${list_file}: kept as built")
      continue()
    endif()
    file(CREATE_LINK ${target} ${link} SYMBOLIC)
  endforeach()
endwhile()

file(GLOB_RECURSE present LIST_DIRECTORIES false RELATIVE ${FOLDER} ${FOLDER}/*)
foreach(rel ${present})
  if(IS_SYMLINK ${FOLDER}/${rel} AND NOT rel IN_LIST wanted)
    file(REMOVE ${FOLDER}/${rel})
  endif()
endforeach()
