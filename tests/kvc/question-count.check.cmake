# Three questions taken: the session log (".log", no score report) holds three records of 146 bytes.
file(SIZE ${FOLDER}/.log size)
if(NOT size EQUAL 438)
  message(FATAL_ERROR "session log of ${size} bytes, expected 3 records (438)")
endif()
