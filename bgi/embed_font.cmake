# cmake -DINPUT=NAME.CHR -DOUTPUT=file.cpp -DSYMBOL=triplex_font -P embed_font.cmake
# A stroked font as the C arrays SYMBOL and SYMBOL_far, for programs that
# link their fonts in.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
if(digits EQUAL 0)
  message(FATAL_ERROR "${INPUT} is empty")
endif()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
get_filename_component(name ${INPUT} NAME)
file(WRITE ${OUTPUT}.new
"// Made at build time from ${name}; registerbgifont(${SYMBOL}) makes the
// font need no file.
#include \"bgi/graphics.h\"

#define FONT_BYTES \\
    ${bytes}

extern \"C\" {
const unsigned char ${SYMBOL}[] = {FONT_BYTES};
#ifdef __ELF__
extern const unsigned char ${SYMBOL}_far[sizeof ${SYMBOL}] __attribute__((alias(\"${SYMBOL}\")));
#else
const unsigned char ${SYMBOL}_far[] = {FONT_BYTES};
#endif
}
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
