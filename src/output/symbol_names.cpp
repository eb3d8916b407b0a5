// Symbol names in the assembly text: the mark before register-like names.
#include "output/symbol_names.h"

#include <cstring>

#include "output/text_out.h"

void text_symbol_name(const char* name) {
    size_t length = strlen(name);
    if (names_a_register(name, length)) text_bytes(REGISTER_NAME_MARK, 2);
    text_bytes(name, length);
}
