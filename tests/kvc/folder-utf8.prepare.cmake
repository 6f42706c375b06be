# The test folder under a name with accents and a space, in UTF-8 as the
# file manager writes it.
set(named "${WORK}/Tést é")
file(RENAME "${WORK}/test" "${named}")
set(FOLDER "${named}/")
set(ARGS "${FOLDER}")
