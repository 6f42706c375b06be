# Acceptance tests of a program: every *.drive file of the calling folder runs
# PROGRAM (kvc, flash) on a fresh copy of a test folder that kvpack builds at
# build time (RunProgram.cmake runs it). The drive file's first lines say how:
#   # fixture: NAME     fixtures/NAME/test.yaml or fixtures/NAME.yaml of the folder,
#                       tests/fixtures/NAME, or an example test (examples/NAME)
#   # args: ...         the program's arguments (default @FOLDER@; see RunProgram.cmake)
#   # status: N         the expected exit status (default 0)
#   # output: REGEX     what standard output must match
#   # platform: NAME    the --platform to run on (default headless); "qt" runs
#                       under QT_QPA_PLATFORM=offscreen and only where the
#                       program has the Qt backend
#   # printer: pdf      every print job goes to a new PDF file WORK/print.pdf
#                       (then print-2.pdf, ...)
# A file NAME.prepare.cmake beside NAME.drive runs before the program (FOLDER,
# WORK and KVADMIN defined; skipped where kvadmin is not built), a file
# NAME.check.cmake after it. Tests are named PROGRAM.NAME.

function(kv_drive_fixture program name out)
  set(source ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/${name}/test.yaml)
  if(NOT EXISTS ${source})
    set(source ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/${name}.yaml)
  endif()
  if(NOT EXISTS ${source})
    set(source ${PROJECT_SOURCE_DIR}/tests/fixtures/${name}/test.yaml)
  endif()
  if(name STREQUAL "demo")
    set(source ${PROJECT_SOURCE_DIR}/examples/demo/test.yaml)
  elseif(NOT EXISTS ${source} AND EXISTS ${PROJECT_SOURCE_DIR}/examples/${name}/test.yaml)
    set(source ${PROJECT_SOURCE_DIR}/examples/${name}/test.yaml)
  endif()
  set(built ${CMAKE_CURRENT_BINARY_DIR}/fixtures/${name})
  set(${out} ${built} PARENT_SCOPE)
  if(TARGET ${program}_fixture_${name})
    return()
  endif()
  get_filename_component(folder ${source} DIRECTORY)
  if(source MATCHES "/test\\.yaml$")
    file(GLOB inputs CONFIGURE_DEPENDS ${folder}/*)
  else()
    set(inputs ${source})
  endif()
  add_custom_command(
    OUTPUT ${built}/Test.dat
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${built}
    COMMAND kvpack build ${source} ${built}
    DEPENDS kvpack ${inputs}
    COMMENT "Building the test folder ${name} for ${program}")
  add_custom_target(${program}_fixture_${name} ALL DEPENDS ${built}/Test.dat)
endfunction()

function(kv_drive_tests program)
  if(NOT TARGET ${program} OR NOT TARGET kvpack)
    return()
  endif()
  file(GLOB drives CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.drive)
  foreach(drive ${drives})
    get_filename_component(name ${drive} NAME_WE)
    file(STRINGS ${drive} settings REGEX "^# (fixture|args|status|output|platform|printer):")
    set(fixture "")
    set(args "@FOLDER@")
    set(status 0)
    set(output "")
    set(platform headless)
    set(printer "")
    foreach(line ${settings})
      if(line MATCHES "^# (fixture|args|status|output|platform|printer): *(.*)$")
        set(${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
      endif()
    endforeach()
    if(fixture STREQUAL "")
      message(WARNING "${drive} names no fixture; not registered")
      continue()
    endif()
    if(platform STREQUAL "qt" AND NOT TARGET kv_ui_qt)
      continue()
    endif()
    kv_drive_fixture(${program} ${fixture} built)
    separate_arguments(arg_list UNIX_COMMAND "${args}")
    string(JOIN "|" joined ${arg_list})
    set(check "")
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${name}.check.cmake)
      set(check ${CMAKE_CURRENT_SOURCE_DIR}/${name}.check.cmake)
    endif()
    set(prepare "")
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${name}.prepare.cmake)
      set(prepare ${CMAKE_CURRENT_SOURCE_DIR}/${name}.prepare.cmake)
    endif()
    set(kvadmin "")
    if(TARGET kvadmin)
      set(kvadmin $<TARGET_FILE:kvadmin>)
    elseif(prepare AND program STREQUAL "kvc")
      continue()
    endif()
    add_test(NAME ${program}.${name}
      COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}> -DKVPACK=$<TARGET_FILE:kvpack>
        -DBUILT=${built} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/work/${name} -DDRIVE=${drive}
        "-DARGS=${joined}" -DPLATFORM=${platform} -DSTATUS=${status} "-DOUTPUT=${output}" "-DCHECK=${check}"
        "-DPREPARE=${prepare}" "-DKVADMIN=${kvadmin}" "-DPRINTER=${printer}"
        -P ${PROJECT_SOURCE_DIR}/tests/RunProgram.cmake)
    set_tests_properties(${program}.${name} PROPERTIES ENVIRONMENT "LANG=C.UTF-8;QT_QPA_PLATFORM=offscreen")
  endforeach()
endfunction()
