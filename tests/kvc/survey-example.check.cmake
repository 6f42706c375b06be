# The teacher's results file: one line for Ann with her group, readiness,
# score and course; the session store saved beside it.
file(READ ${FOLDER}/results.txt results)
file(READ ${FOLDER}/results.txt ending OFFSET 0 HEX)
string(STRIP "${results}" line)
if(NOT line MATCHES "^2000-01-01 12:[0-9:]+; Ann; group B; ready True; score 66\\.67 \\(pass 50\\); Physics 1$"
   OR NOT ending MATCHES "0d0a$")
  message(FATAL_ERROR "results.txt holds:\n${results}")
endif()
file(READ ${FOLDER}/last-session.txt store)
foreach(entry "<course>Physics 1</course>" "<teacher>Ms Rahman</teacher>" "<student>Ann</student>" "<group>B</group>")
  string(FIND "${store}" "${entry}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "last-session.txt lacks ${entry}:\n${store}")
  endif()
endforeach()
