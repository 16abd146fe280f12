# cmake -DFROM=<shipped file> -DTO=<program folder's file> -DSTAMP=<stamp> -P ShipSettings.cmake
# Copies the shipped settings file into the program folder only when the
# folder has none yet: a file there holds what a user saved and stays.
# Touches the stamp either way.
if(NOT EXISTS "${TO}")
  file(COPY_FILE "${FROM}" "${TO}")
endif()
file(TOUCH "${STAMP}")
