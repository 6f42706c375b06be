# The session store as serialised (in entry order) and the data source with
# Bob's new age, every other byte as it was.
file(READ ${FOLDER}/kept.xml kept)
string(REPLACE "\r" "" kept "${kept}")
set(expected "<city>Rome</city>\n<level>4</level>\n<student>Ann Lee</student>\n")
if(NOT kept MATCHES "^${expected}")
  message(FATAL_ERROR "kept.xml holds:\n[${kept}]")
endif()
file(READ ${FOLDER}/people.xml people HEX)
string(HEX "<people>\r\n<name>Ann</name><age>30</age>\r\n<name>Bob</name><age>42</age>\r\n</people>\r\n" expected)
if(NOT people STREQUAL expected)
  message(FATAL_ERROR "people.xml holds:\n[${people}]")
endif()
