# Closing put the question bank back: no OrigQ.dat is left and kvqd.dat holds
# all five cards again (9188 bytes each).
if(EXISTS ${FOLDER}/OrigQ.dat)
  message(FATAL_ERROR "OrigQ.dat left behind")
endif()
file(SIZE ${FOLDER}/kvqd.dat size)
if(NOT size EQUAL 45940)
  message(FATAL_ERROR "kvqd.dat of ${size} bytes, expected 5 records")
endif()
