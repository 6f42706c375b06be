# Every picture of restyle.drive is a PNG file of a whole window, not an
# empty grab (the program runs in FOLDER/../../program).
get_filename_component(program ${FOLDER}/../program ABSOLUTE)
include(${CMAKE_CURRENT_LIST_DIR}/../DriveChecks.cmake)
kv_check_pictures(${program} 200 150
  restyle-msgbox restyle-selectq restyle-main restyle-explanation restyle-reviewq restyle-correct restyle-incorrect restyle-score)
