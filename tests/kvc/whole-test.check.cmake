# The session log of the whole test, as kvpack results gives it to a
# spreadsheet: one row per question, in the order asked, with the earned
# points (half of 25 for the partly right one) and the student's answers.
execute_process(COMMAND ${KVPACK} results ${FOLDER} RESULT_VARIABLE status OUTPUT_VARIABLE csv ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kvpack results failed: ${err}")
endif()
string(REPLACE "\r\n" "\n" csv "${csv}")
set(expected
  "student,number,id,category,weight,points,result,answer,time"
  "Student,1,1,Geography,5,25.00,correct,B,12:00:00"
  "Student,2,2,Science,5,12.50,partial,A B,12:00:00"
  "Student,3,3,Geography,5,25.00,correct,the capital is Rome,12:00:00"
  "Student,4,4,Mathematics,5,25.00,correct,A,12:00:00")
string(REPLACE ";" "\n" expected "${expected}")
if(NOT csv STREQUAL "${expected}\n")
  message(FATAL_ERROR "kvpack results gave:\n${csv}\nexpected:\n${expected}")
endif()
execute_process(COMMAND ${KVPACK} results --json ${FOLDER} RESULT_VARIABLE status OUTPUT_VARIABLE json)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kvpack results --json failed")
endif()
string(JSON score GET "${json}" sessions 0 score)
string(JSON second GET "${json}" sessions 0 questions 1 result)
string(JSON answer GET "${json}" sessions 0 questions 2 answer)
if(NOT score EQUAL 87.5 OR NOT second STREQUAL "partial" OR NOT answer STREQUAL "the capital is Rome")
  message(FATAL_ERROR "kvpack results --json gave score ${score}, ${second}, ${answer}:\n${json}")
endif()
