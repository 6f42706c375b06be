# The administrator enters the students of the network test with kvadmin.
include(${CMAKE_CURRENT_LIST_DIR}/../DriveChecks.cmake)
kv_add_network_students()
