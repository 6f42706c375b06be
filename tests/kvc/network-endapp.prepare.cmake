execute_process(COMMAND ${KVADMIN} ${FOLDER} add ann pw PERMIT RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kvadmin add ann failed")
endif()
