# The test folder under a name that is not valid UTF-8: "T", the single byte
# E9 and "st", as an old Windows-1252 archive unpacks it.
string(ASCII 233 e_acute)
set(named "${WORK}/T${e_acute}st")
file(RENAME "${WORK}/test" "${named}")
set(FOLDER "${named}/")
set(ARGS "${FOLDER}")
