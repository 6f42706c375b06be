# Installs the build tree into WORK/prefix and checks what a desktop sees:
# the five programs answer --help and --version (exit 0, nothing written) and
# refuse an unknown option GNU style (exit 2); the menu entries and metainfo
# validate; icons, MIME type and man pages are in place.
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${err}")
endif()

function(expect_run what expected_status)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
    WORKING_DIRECTORY ${WORK}/cwd)
  if(NOT "${status}" STREQUAL "${expected_status}")
    message(FATAL_ERROR "${what}: exit status ${status}, expected ${expected_status}\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

# Run in an empty folder with an empty configuration home, so that any file
# a program writes shows.
file(MAKE_DIRECTORY ${WORK}/cwd ${WORK}/config)
set(ENV{XDG_CONFIG_HOME} ${WORK}/config)
set(ENV{HOME} ${WORK}/cwd)
foreach(program kvc flash k7pl kvpack kvadmin)
  set(exe ${prefix}/bin/${program})
  if(NOT EXISTS ${exe})
    message(FATAL_ERROR "${program} is not installed")
  endif()
  expect_run("${program} --version" 0 ${exe} --version)
  if(NOT out MATCHES "^${program} \\(KV Test Delivery Suite\\) [0-9]+\\.[0-9]+\\.[0-9]+\n$")
    message(FATAL_ERROR "${program} --version printed: ${out}")
  endif()
  # A version line that cannot be written (a full disk) is not a success.
  execute_process(COMMAND ${exe} --version OUTPUT_FILE /dev/full RESULT_VARIABLE status ERROR_VARIABLE err)
  if(NOT status EQUAL 1 OR NOT err MATCHES "^${program}: cannot write the output: No space left on device\n$")
    message(FATAL_ERROR "${program} --version to a full disk: exit status ${status}: ${err}")
  endif()
  expect_run("${program} --help" 0 ${exe} --help)
  if(NOT out MATCHES "^Usage: ${program} " OR NOT out MATCHES "--version")
    message(FATAL_ERROR "${program} --help printed: ${out}")
  endif()
  expect_run("${program} --no-such-option" 2 ${exe} --no-such-option)
  if(NOT err MATCHES "^${program}: unrecognized option '--no-such-option'\nTry '${program} --help'")
    message(FATAL_ERROR "${program} --no-such-option said: ${err}")
  endif()
  if(NOT out STREQUAL "")
    message(FATAL_ERROR "${program} printed a usage error on standard output: ${out}")
  endif()
  if(EXISTS ${prefix}/share/man/man1/${program}.1)
  else()
    message(FATAL_ERROR "no man page for ${program}")
  endif()
endforeach()
file(GLOB_RECURSE written LIST_DIRECTORIES true ${WORK}/cwd/* ${WORK}/config/*)
if(written)
  message(FATAL_ERROR "--help or --version wrote: ${written}")
endif()

# The browser engine, the sound output and SMTP delivery are loaded at run time from beside the programs.
foreach(plugin kv_browser_engine kv_sound_output kv_mail_smtp)
  if(NOT EXISTS ${prefix}/lib/kv/plugins/${plugin}.so)
    message(FATAL_ERROR "the plugin ${plugin} is not installed")
  endif()
endforeach()

set(share ${prefix}/share)
foreach(app kvc flash k7pl)
  set(desktop ${share}/applications/org.kvsuite.${app}.desktop)
  execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${desktop} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0 OR NOT out STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate ${desktop}: ${out}")
  endif()
  file(STRINGS ${desktop} exec REGEX "^Exec=")
  if(NOT exec MATCHES "^Exec=${app}( |$)")
    message(FATAL_ERROR "${desktop}: ${exec} does not start ${app}")
  endif()
  # The program's windows carry its name as their class (Qt's default): the
  # desktop finds their entry, icon and name by it.
  file(STRINGS ${desktop} wmclass REGEX "^StartupWMClass=")
  if(NOT wmclass STREQUAL "StartupWMClass=${app}")
    message(FATAL_ERROR "${desktop}: the windows of ${app} are not tied to the entry (${wmclass})")
  endif()
  set(metainfo ${share}/metainfo/org.kvsuite.${app}.metainfo.xml)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${metainfo} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate ${metainfo}: ${out}")
  endif()
  foreach(icon scalable/apps/org.kvsuite.${app}.svg 16x16/apps/org.kvsuite.${app}.png 32x32/apps/org.kvsuite.${app}.png
               48x48/apps/org.kvsuite.${app}.png 64x64/apps/org.kvsuite.${app}.png 128x128/apps/org.kvsuite.${app}.png
               256x256/apps/org.kvsuite.${app}.png)
    if(NOT EXISTS ${share}/icons/hicolor/${icon})
      message(FATAL_ERROR "icon missing: ${icon}")
    endif()
  endforeach()
endforeach()

# The MIME type compiles into a database that knows test.dat, and the
# client's entry claims it.
execute_process(COMMAND ${UPDATE_MIME_DATABASE} ${share}/mime RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT EXISTS ${share}/mime/application/x-kv-test.xml)
  message(FATAL_ERROR "update-mime-database: ${err}")
endif()
file(READ ${share}/mime/globs2 globs)
if(NOT globs MATCHES "application/x-kv-test:test\\.dat")
  message(FATAL_ERROR "the MIME database has no glob for test.dat:\n${globs}")
endif()
# The desktop database lists the client, and only the client, for the type:
# with no choice of the user's, the first entry listed opens the file, and
# a double-clicked test.dat must start the test, not the flash cards.
execute_process(COMMAND ${UPDATE_DESKTOP_DATABASE} ${share}/applications RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "update-desktop-database: ${err}")
endif()
file(READ ${share}/applications/mimeinfo.cache cache)
string(REGEX MATCH "application/x-kv-test=[^\n]*" mime "${cache}")
if(NOT mime STREQUAL "application/x-kv-test=org.kvsuite.kvc.desktop;")
  message(FATAL_ERROR "test folders do not open in the client alone: ${mime}")
endif()

foreach(doc README.md authoring.md maths-markup.png examples/demo/test.yaml)
  if(NOT EXISTS ${share}/doc/kv/${doc})
    message(FATAL_ERROR "documentation missing: ${doc}")
  endif()
endforeach()

# An installed client started from a menu (in the home folder, by a user
# who may not write the program's folder) keeps KVC.DAT in the
# configuration folder, not in the folder it was started in. Run as an
# ordinary user where the test runs as root, so that the prefix is not
# writable for it; elsewhere the prefix belongs to the tester.
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
find_program(SETPRIV setpriv)
set(as_user "")
if(uid STREQUAL "0" AND SETPRIV)
  set(as_user ${SETPRIV} --reuid=65534 --regid=65534 --clear-groups)
  # The build tree may lie where that user cannot reach it (under /root).
  execute_process(COMMAND ${as_user} ${prefix}/bin/kvc --version RESULT_VARIABLE reachable OUTPUT_QUIET ERROR_QUIET)
  if(NOT reachable EQUAL 0)
    message("the installed client cannot be run as another user here; its configuration folder is not checked")
    set(as_user "")
  endif()
endif()
if(as_user)
  set(user_home ${WORK}/user/home)
  set(user_config ${WORK}/user/config)
  file(MAKE_DIRECTORY ${user_home} ${user_config})
  file(CHMOD_RECURSE ${WORK}/user DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_WRITE
       GROUP_EXECUTE WORLD_READ WORLD_WRITE WORLD_EXECUTE)
  set(ENV{HOME} ${user_home})
  set(ENV{XDG_CONFIG_HOME} ${user_config})
  execute_process(COMMAND ${as_user} ${prefix}/bin/kvc --platform headless --drive ${SOURCE}/tests/kvc/locator-cancel.drive
    WORKING_DIRECTORY ${user_home} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT EXISTS ${user_config}/kv/KVC.DAT OR EXISTS ${user_home}/KVC.DAT)
    message(FATAL_ERROR "the installed client as a user: status ${status}, KVC.DAT not in ${user_config}/kv/\n${out}${err}")
  endif()
  set(ENV{HOME} ${WORK}/cwd)
  set(ENV{XDG_CONFIG_HOME} ${WORK}/config)
endif()

# The installed compiler builds the installed demo source.
expect_run("kvpack build" 0 ${prefix}/bin/kvpack build ${share}/doc/kv/examples/demo/test.yaml ${WORK}/demo)
if(NOT EXISTS ${WORK}/demo/Test.dat)
  message(FATAL_ERROR "the installed demo did not build: ${out}${err}")
endif()
# A dump or a list that cannot be written whole fails and says why.
foreach(command "kvpack;dump;${WORK}/demo" "kvpack;results;${WORK}/demo" "kvadmin;${WORK}/demo;list")
  list(GET command 0 program)
  list(REMOVE_AT command 0)
  execute_process(COMMAND ${prefix}/bin/${program} ${command} OUTPUT_FILE /dev/full RESULT_VARIABLE status
    ERROR_VARIABLE err)
  if(NOT status EQUAL 1 OR NOT err MATCHES "(^|\n)${program}: cannot write the (output|test source)")
    message(FATAL_ERROR "${program} ${command} to a full disk: exit status ${status}: ${err}")
  endif()
endforeach()
