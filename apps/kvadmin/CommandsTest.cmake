cmake_minimum_required(VERSION 3.25)
# Runs kvadmin commands on a fresh folder and checks what they print and keep.
#   cmake -DPROGRAM=kvadmin -DWORK=dir -P CommandsTest.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# kvadmin(EXPECT_STATUS INPUT args...): runs one command; its output lands in `out`.
function(kvadmin expected input)
  execute_process(COMMAND ${PROGRAM} ${WORK} ${ARGN}
    INPUT_FILE ${input} RESULT_VARIABLE status OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
  if(expected STREQUAL "0" AND NOT status STREQUAL "0")
    message(FATAL_ERROR "kvadmin ${ARGN}: status ${status}: ${stderr}")
  endif()
  if(NOT expected STREQUAL "0" AND status STREQUAL "0")
    message(FATAL_ERROR "kvadmin ${ARGN} succeeded, expected a refusal")
  endif()
  set(out "${stdout}${stderr}" PARENT_SCOPE)
endfunction()

file(WRITE ${WORK}/empty "")
file(WRITE ${WORK}/password "from-stdin-secret\n")

# Listing a folder without a student file says so and leaves no file there.
kvadmin(0 ${WORK}/empty list)
if(EXISTS ${WORK}/student.dat OR NOT out MATCHES "no students yet")
  message(FATAL_ERROR "list of a folder without student.dat printed:\n${out}\nor created the file")
endif()

kvadmin(0 ${WORK}/empty add alice alice-secret)
kvadmin(0 ${WORK}/password add bob -)
kvadmin(0 ${WORK}/empty add carol carol-secret DENY)
kvadmin(1 ${WORK}/empty add alice other)
kvadmin(1 ${WORK}/empty add dave x MAYBE)
kvadmin(1 ${WORK}/empty set alice maybe)
kvadmin(1 ${WORK}/empty set nobody DONE)
kvadmin(1 ${WORK}/empty remove nobody)
kvadmin(1 ${WORK}/empty frobnicate)
# Standard input that ends before a line, and names or passwords the login
# window cannot take (a tab, a line break), add nobody.
kvadmin(1 ${WORK}/empty add erin -)
kvadmin(1 ${WORK}/empty add "fr\tank" secret)
kvadmin(1 ${WORK}/empty add gail "two\nlines")
kvadmin(0 ${WORK}/empty set alice DONE)
kvadmin(0 ${WORK}/empty remove carol)
kvadmin(0 ${WORK}/empty list)

set(expected "Record\tName\tState\tProgress\n1\talice\tDONE\t\n2\tbob\tPERMIT\t\n")
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "list printed:\n${out}\nexpected:\n${expected}")
endif()
# Passwords appear neither in the listing nor in the clear in the file.
file(READ ${WORK}/student.dat stored)
foreach(secret alice-secret from-stdin-secret carol-secret)
  string(FIND "${out}" "${secret}" shown)
  string(FIND "${stored}" "${secret}" kept)
  if(NOT shown EQUAL -1 OR NOT kept EQUAL -1)
    message(FATAL_ERROR "the password ${secret} is readable")
  endif()
endforeach()
file(SIZE ${WORK}/student.dat size)
if(NOT size EQUAL 666)
  message(FATAL_ERROR "student.dat holds ${size} bytes, expected 3 records")
endif()

# A student file cut off in a record (two records and 5 bytes of a third):
# the whole records are listed and the part left over is named.
execute_process(COMMAND truncate -s 449 ${WORK}/student.dat RESULT_VARIABLE cut)
if(NOT cut STREQUAL "0")
  message(FATAL_ERROR "truncate failed: ${cut}")
endif()
kvadmin(0 ${WORK}/empty list)
if(NOT out MATCHES "^Record\tName\tState\tProgress\n1\talice\tDONE\t\n2\tbob\tPERMIT\t\n.*449 bytes long.*the 5 bytes after record 2 are not listed")
  message(FATAL_ERROR "list of a cut-off file printed:\n${out}")
endif()

# Listing a folder that is not there, a file given as the folder, or a folder
# whose student.dat is a folder is an error, not "no students yet".
file(MAKE_DIRECTORY ${WORK}/odd/student.dat)
foreach(case "missing|${WORK}/no-such-folder|is not a folder"
             "file|${WORK}/password|is not a folder"
             "entry|${WORK}/odd|is not a file")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 folder)
  list(GET case 2 said)
  execute_process(COMMAND ${PROGRAM} ${folder} list RESULT_VARIABLE status ERROR_VARIABLE stderr OUTPUT_QUIET)
  if(NOT status STREQUAL "1" OR NOT stderr MATCHES "${said}")
    message(FATAL_ERROR "list of the ${name} folder: status ${status}, printed:\n${stderr}")
  endif()
endforeach()
