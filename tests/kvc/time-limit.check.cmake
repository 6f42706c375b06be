# The end routine wrote the session log of all twenty questions and put the bank back.
file(SIZE ${FOLDER}/.log size)
if(NOT size EQUAL 2920)
  message(FATAL_ERROR "session log of ${size} bytes, expected 20 records (2920)")
endif()
if(EXISTS ${FOLDER}/OrigQ.dat)
  message(FATAL_ERROR "the folder was left in session")
endif()
