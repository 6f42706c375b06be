# Beside KVC.DAT in the program folder: a temporary of a store left two hours
# ago, one written just now (another program may be storing), and an old
# temporary of another file.
foreach(name KVC.DAT.tmp-1a2b KVC.DAT.tmp-3c4d other.dat.tmp-5e6f)
  file(WRITE "${WORK}/program/${name}" "half")
endforeach()
foreach(name KVC.DAT.tmp-1a2b other.dat.tmp-5e6f)
  execute_process(COMMAND touch -d "2 hours ago" "${WORK}/program/${name}" RESULT_VARIABLE touched)
  if(NOT touched EQUAL 0)
    message(FATAL_ERROR "cannot date ${name} back")
  endif()
endforeach()
