# Run by orvane_embed_resources at build time.
string(REPLACE "|" ";" files "${FILES}")
set(body "")
set(entries "")
set(index 0)
foreach(file IN LISTS files)
  file(READ ${BASE}/${file} hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND body "const unsigned char resource${index}[] = {${bytes} 0};\n")
  string(APPEND entries "    {\"${file}\", resource${index}, ${size}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.tmp
"// Generated from resource files; do not edit.
#include <platform/foundation/EmbeddedResource.h>

namespace {
${body}}  // namespace

std::span<const platform::foundation::EmbeddedResource> ${FUNCTION}() {
  static const platform::foundation::EmbeddedResource resources[] = {
${entries}  };
  return resources;
}
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
