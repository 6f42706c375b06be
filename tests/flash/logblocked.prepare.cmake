file(MAKE_DIRECTORY ${FOLDER}/Student.log)
