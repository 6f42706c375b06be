# Writes the bytes of INPUT as the body of a C++ function NAME in namespace
# kv::ui returning them as a std::string_view, into OUTPUT.
#   cmake -DINPUT=file -DOUTPUT=file.cpp -DNAME=function -P embed.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" length)
math(EXPR size "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${INPUT}; do not edit.
#include <string_view>

namespace kv::ui {

namespace {

constexpr unsigned char kBytes[${size}] = {
    ${bytes}
};

}

std::string_view ${NAME}()
{
    return std::string_view(reinterpret_cast<const char*>(kBytes), sizeof kBytes);
}

}
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
