#include "output/peephole.h"

void flush_instructions() {}
void peephole_pass() {}
