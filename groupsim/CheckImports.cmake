# cmake -DOBJDUMP=<objdump> -DFILE=<dll> -P CheckImports.cmake
# The robot-group shell links the shell library only: no kinematics
# (KinBridge, KinSolver), no Lua and no OpenGL may be imported, directly.
execute_process(COMMAND ${OBJDUMP} -p ${FILE} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "objdump -p ${FILE} failed")
endif()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" names "${dump}")
if(NOT names)
  message(FATAL_ERROR "${FILE}: no imports found")
endif()
foreach(entry ${names})
  string(REPLACE "DLL Name: " "" dll "${entry}")
  string(TOLOWER "${dll}" dll)
  if(dll MATCHES "^(kinbridge|kinsolver|kinscript|kinluadata|lua.*|opengl32|glu32|glview.*)\\.dll$")
    message(FATAL_ERROR "${FILE} imports ${dll}")
  endif()
endforeach()
message(STATUS "${FILE}: imports ${names}")
