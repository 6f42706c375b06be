# Steps the drive tests' prepare and check scripts share (see DriveTests.cmake);
# a script takes them with include(${CMAKE_CURRENT_LIST_DIR}/../DriveChecks.cmake).

# The network tests' students, entered by the administrator with kvadmin
# into the student file of FOLDER.
function(kv_add_network_students)
  foreach(student "ann;pw;PERMIT" "bob;b;PERMIT" "carol;c;DENY" "dave;d;ONLINE")
    list(GET student 0 name)
    list(GET student 1 password)
    list(GET student 2 state)
    execute_process(COMMAND ${KVADMIN} ${FOLDER} add ${name} ${password} ${state} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "kvadmin add ${name} failed")
    endif()
  endforeach()
endfunction()

# kv_check_pictures(FOLDER MIN_WIDTH MIN_HEIGHT NAME...): every NAME.png in
# FOLDER is a PNG file of a whole window (at least the size given), not an
# empty grab.
function(kv_check_pictures folder min_width min_height)
  foreach(name ${ARGN})
    set(file ${folder}/${name}.png)
    if(NOT EXISTS ${file})
      message(FATAL_ERROR "no picture ${name}.png")
    endif()
    # The signature, then the IHDR chunk: width and height as 4-byte numbers.
    file(READ ${file} head LIMIT 24 HEX)
    string(SUBSTRING "${head}" 0 16 signature)
    if(NOT signature STREQUAL "89504e470d0a1a0a")
      message(FATAL_ERROR "${name}.png is not a PNG file")
    endif()
    string(SUBSTRING "${head}" 32 8 width_hex)
    string(SUBSTRING "${head}" 40 8 height_hex)
    math(EXPR width "0x${width_hex}")
    math(EXPR height "0x${height_hex}")
    if(width LESS min_width OR height LESS min_height)
      message(FATAL_ERROR "${name}.png is only ${width} x ${height} pixels")
    endif()
    message("${name}.png: ${width} x ${height}")
  endforeach()
endfunction()

# kv_read_printed_pages(READ FILE...): the text of each print job WORK/FILE.pdf
# into text_FILE. Without pdftotext nothing is read back and READ is false.
function(kv_read_printed_pages read)
  find_program(PDFTOTEXT pdftotext)
  if(NOT PDFTOTEXT)
    message(WARNING "pdftotext is missing; the printed pages are not read back")
    set(${read} FALSE PARENT_SCOPE)
    return()
  endif()
  foreach(file ${ARGN})
    if(NOT EXISTS ${WORK}/${file}.pdf)
      message(FATAL_ERROR "${file}.pdf was not printed")
    endif()
    execute_process(COMMAND ${PDFTOTEXT} -layout ${WORK}/${file}.pdf - OUTPUT_VARIABLE text)
    set(text_${file} "${text}" PARENT_SCOPE)
  endforeach()
  set(${read} TRUE PARENT_SCOPE)
endfunction()
