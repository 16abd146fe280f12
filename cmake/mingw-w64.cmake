# Cross-build for Windows x64 with MinGW-w64 (posix thread model); the
# binaries run under Wine for the tests.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(WB_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${WB_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${WB_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${WB_TRIPLE}-windres)
set(CMAKE_DLLTOOL ${WB_TRIPLE}-dlltool)
set(CMAKE_FIND_ROOT_PATH /usr/${WB_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# -static, not only -static-libgcc/-static-libstdc++: with the posix thread
# model the latter still imports libwinpthread-1.dll.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
