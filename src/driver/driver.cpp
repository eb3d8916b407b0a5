#include "driver/driver.h"

int argument_index;
std::string source_name;
std::string listing_name;
std::string assembly_name;
std::string module_name;
FILE* source_file;
FILE* assembly_file;
FILE* listing_file;
bool run_failed;
int driver_main(int argc, char** argv) { return {}; }
int handle_option(const char* argument) { return {}; }
int open_next_source(const char* pattern) { return {}; }
void replace_extension(std::string& name, const char* extension) {}
void compile_file() {}
void write_summary() {}
void close_files() {}
