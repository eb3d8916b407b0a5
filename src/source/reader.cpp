#include "source/reader.h"

char line_buffer[LINE_PIECE + 2];
const char* line_position;
int current_char;
bool end_of_input;
int line_number;
int error_count;
int include_depth;
int expansion_depth;
void reset_reader() {}
int next_char() { return {}; }
int read_source_line(bool list_previous) { return {}; }
void begin_expansion(const char* text) {}
void close_expansions() {}
bool push_include() { return {}; }
void pop_include() {}
void report_error(int code) {}
int pending_error_count() { return {}; }
