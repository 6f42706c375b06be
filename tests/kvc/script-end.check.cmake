# The end routine put the bank back.
file(SHA256 ${FOLDER}/kvqd.dat now)
file(SHA256 ${BUILT}/kvqd.dat built)
if(NOT now STREQUAL built)
  message(FATAL_ERROR "the question bank was not put back")
endif()
