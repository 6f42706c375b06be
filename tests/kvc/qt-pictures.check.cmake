# Every picture of qt-pictures.drive is a PNG file of a whole window, not an
# empty grab (the program runs in FOLDER/../../program).
get_filename_component(program ${FOLDER}/../program ABSOLUTE)
include(${CMAKE_CURRENT_LIST_DIR}/../DriveChecks.cmake)
kv_check_pictures(${program} 300 200
  main-choice main-typed main-equation feedback-correct feedback-incorrect score-report)
