# Packages the build tree with CPack as ./dev package does, then reads the
# .deb back: its files (dpkg-deb -c) and its control fields (dpkg-deb -I).
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND cpack --config ${BUILD}/CPackConfig.cmake -B ${WORK}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${out}${err}")
endif()
file(GLOB debs ${WORK}/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${count} packages: ${debs}")
endif()

execute_process(COMMAND ${DPKG_DEB} -c ${debs} RESULT_VARIABLE status OUTPUT_VARIABLE files)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -c failed")
endif()
foreach(path
    usr/bin/kvc usr/bin/flash usr/bin/k7pl usr/bin/kvpack usr/bin/kvadmin
    usr/lib/kv/plugins/kv_browser_engine.so usr/lib/kv/plugins/kv_sound_output.so usr/lib/kv/plugins/kv_mail_smtp.so
    usr/share/applications/org.kvsuite.kvc.desktop
    usr/share/applications/org.kvsuite.flash.desktop
    usr/share/applications/org.kvsuite.k7pl.desktop
    usr/share/metainfo/org.kvsuite.kvc.metainfo.xml
    usr/share/icons/hicolor/scalable/apps/org.kvsuite.kvc.svg
    usr/share/icons/hicolor/48x48/apps/org.kvsuite.flash.png
    usr/share/mime/packages/kv-test.xml
    usr/share/man/man1/kvc.1
    usr/share/doc/kv/README.md
    usr/share/doc/kv/authoring.md)
  string(REPLACE "." "\\." pattern "${path}")
  if(NOT files MATCHES " \\./${pattern}\n")
    message(FATAL_ERROR "the package lacks /${path}:\n${files}")
  endif()
endforeach()
if(files MATCHES "kvgallery|/test_|/bench_|/usr/local/")
  message(FATAL_ERROR "the package holds a developer's file:\n${files}")
endif()

execute_process(COMMAND ${DPKG_DEB} -I ${debs} RESULT_VARIABLE status OUTPUT_VARIABLE info)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -I failed")
endif()
string(REGEX MATCH "\n Depends: [^\n]*" depends "${info}")
# From the shared libraries (dpkg-shlibdeps), and what is loaded at run time.
foreach(package libqt6widgets6 libqt6printsupport6 libqt6webenginewidgets6 libyaml-0-2 libc6 qt6-qpa-plugins
    fonts-liberation2 fonts-dejavu-core)
  if(NOT depends MATCHES "[ ,]${package}[ ,(\n]|[ ,]${package}$")
    message(FATAL_ERROR "the package does not depend on ${package}:${depends}")
  endif()
endforeach()
foreach(field "Package: kv" "Section: education")
  if(NOT info MATCHES "${field}")
    message(FATAL_ERROR "the control file lacks ${field}:\n${info}")
  endif()
endforeach()
