#include "driver/file_search.h"

SearchRecord* find_first(const char* pattern) { return {}; }
const char* found_path(SearchRecord* search) { return {}; }
bool find_next(SearchRecord* search) { return {}; }
void end_search(SearchRecord* search) {}
bool has_wildcards(const char* pattern) { return {}; }
