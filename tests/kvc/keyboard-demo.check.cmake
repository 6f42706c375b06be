# Every picture of keyboard-demo.drive was taken (the program runs in FOLDER/../program).
get_filename_component(program ${FOLDER}/../program ABSOLUTE)
foreach(name keyboard-first keyboard-text-size keyboard-mark keyboard-end keyboard-report)
  if(NOT EXISTS ${program}/${name}.png)
    message(FATAL_ERROR "no picture ${name}.png")
  endif()
endforeach()
