// The options of the command line. Every argument that begins with '-' is
// handed to handle_option before any file is compiled, so an option holds
// for all the files of the run wherever it stands.
#include <cstdio>
#include <string>

#include "driver/driver.h"
#include "source/diagnostics.h"
#include "source/directives.h"

#ifndef PASS68_VERSION
#define PASS68_VERSION "unknown"
#endif

namespace {

const char usage_text[] =
    "usage: pass68 [-Idir]... file|pattern...\n"
    "Compiles each C source file (or every file that matches a pattern) into\n"
    "X.s, Motorola 68000 assembly, and X.lis, the numbered listing with the\n"
    "error codes and symbol tables, both in the current directory.\n"
    "Errors are also printed on standard error, one line each.\n"
    "\n"
    "  -Idir      look for #include \"...\" files in dir too (after the\n"
    "             current directory and the directory of the including file)\n"
    "  --help     print this summary and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "Other arguments that begin with '-' are ignored. See pass68(1) for the\n"
    "error codes, the language and the exit status.\n";

}  // namespace

int handle_option(const char* argument) {
    std::string option = argument;
    if (option == "--help") {
        fputs(usage_text, stdout);
        return OPTION_ENDS_RUN;
    }
    if (option == "--version") {
        printf("pass68 %s\n", PASS68_VERSION);
        return OPTION_ENDS_RUN;
    }
    if (option.compare(0, 2, "-I") == 0 && option.size() > 2) {
        add_include_directory(argument + 2);
        return 0;
    }
    std::string text = option == "-I" ? "option -I needs its directory attached (-Idir); ignored"
                                      : "unknown option " + option + " ignored (see pass68 --help)";
    print_warning(text.c_str());
    return 0;
}
