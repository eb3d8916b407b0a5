#include "declarations/initializers.h"

void define_data(Symbol* symbol) {}
int parse_initializer(Type* type) { return {}; }
int init_array(Type* type) { return {}; }
int init_struct(Type* type) { return {}; }
int init_pointer() { return {}; }
int init_scalar(Type* type) { return {}; }
int32_t constant_value() { return {}; }
void skip_initializer_rest() {}
