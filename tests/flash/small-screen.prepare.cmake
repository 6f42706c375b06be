# A screen of 1280 x 800 pixels at scale factor 2: 640 x 400 for the windows.
file(WRITE ${WORK}/screen.json
  "{ \"screens\": [ { \"name\": \"small\", \"x\": 0, \"y\": 0, \"width\": 1280, \"height\": 800,"
  " \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1 } ] }\n")
set(ENV{QT_QPA_PLATFORM} "offscreen:configfile=${WORK}/screen.json")
set(ENV{QT_SCALE_FACTOR} "2")
