# Nothing was written: no generated set, the bank as built.
if(EXISTS ${FOLDER}/ToUse.dat OR EXISTS ${FOLDER}/RS.tmp)
  message(FATAL_ERROR "the refused client wrote the preparation's files")
endif()
file(READ ${FOLDER}/kvqd.dat after HEX)
file(READ ${WORK}/source/kvqd.dat built HEX)
if(NOT after STREQUAL built)
  message(FATAL_ERROR "kvqd.dat changed")
endif()
