# The form store as the script serialised it, in the form's order: both
# check boxes, only the chosen option button, the hidden field.
file(READ ${FOLDER}/form.txt content)
string(REPLACE "\r" "" content "${content}")
set(expected "<answer>42</answer>\n<tick1>True</tick1>\n<tick2>False</tick2>\n<colour>blue</colour>\n<secret>s3</secret>\n\n")
if(NOT content STREQUAL expected)
  message(FATAL_ERROR "form.txt holds:\n[${content}]")
endif()
# The body of the last page the browser window showed.
file(READ ${FOLDER}/source.txt source)
if(NOT source MATCHES "^<body><p>Thank you\\.</p></body>")
  message(FATAL_ERROR "source.txt holds:\n[${source}]")
endif()
