# Writes OUTPUT, a C++ source registering the bytes of INPUT as the resource
# NAME. Run by vantix_add_resource at build time.
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    "
       bytes "${bytes}")
file(WRITE ${OUTPUT} "// Generated from ${NAME}'s file by the build; do not edit.
#include \"platform/Resources.h\"

namespace {

const unsigned char data[] = {
    ${bytes}};

const Platform::TResource resource(
    \"${NAME}\", {reinterpret_cast<const char*>(data), sizeof data});

}  // namespace
")
