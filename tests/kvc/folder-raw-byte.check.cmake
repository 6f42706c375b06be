if(NOT EXISTS "${FOLDER}Student.log")
  message(FATAL_ERROR "no Student.log in ${FOLDER}")
endif()
