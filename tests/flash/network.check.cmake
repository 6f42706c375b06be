# Ann is on line; the others are as the administrator left them. Her log is
# named after her, one record per card, the first marked correct; the shared
# question file is used as it is and not put back from a backup.
execute_process(COMMAND ${KVADMIN} ${FOLDER} list OUTPUT_VARIABLE listed RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT listed MATCHES "\tann\tONLINE\tq-1\n" OR NOT listed MATCHES "\tcarol\tDENY\t\n"
   OR NOT listed MATCHES "\tbob\tPERMIT\t\n")
  message(FATAL_ERROR "after Ann's cards kvadmin lists:\n${listed}")
endif()
file(READ ${FOLDER}/ann.log log HEX)
string(LENGTH "${log}" length)
if(NOT length EQUAL 876)
  message(FATAL_ERROR "ann.log of ${length} hex digits, expected 3 records")
endif()
string(SUBSTRING "${log}" 80 4 first)
string(SUBSTRING "${log}" 372 4 second)
if(NOT first STREQUAL "0100" OR NOT second STREQUAL "0000")
  message(FATAL_ERROR "results ${first} ${second}, expected card 1 correct and card 2 not")
endif()
if(NOT EXISTS ${FOLDER}/kvqd.dat OR EXISTS ${FOLDER}/OrigQ.dat OR EXISTS ${FOLDER}/Student.log)
  message(FATAL_ERROR "a network test's question file is used as it is, and the log is the student's")
endif()
