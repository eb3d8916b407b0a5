// The reset of the whole compiler state. Not reset, since they carry no
// state of a compile: constant tables (keywords, mnemonics, operators,
// character classes), the shared type records, which never change once
// made, scratch values written before every use (the folder's change flag,
// the sort buffer of the register candidates), the cache of the last line
// number's text, which gives the same text whatever it holds, the pool
// blocks kept for reuse, and the driver's own run state (arguments, the
// pattern search, the exit status, the file names).
#include "driver/compiler_state.h"

#include "codegen/branch_regions.h"
#include "codegen/instructions.h"
#include "codegen/register_vars.h"
#include "codegen/stmt_codegen.h"
#include "codegen/temporaries.h"
#include "declarations/base_types.h"
#include "declarations/declarations.h"
#include "declarations/functions.h"
#include "declarations/initializers.h"
#include "declarations/local_functions.h"
#include "declarations/symbols.h"
#include "driver/driver.h"
#include "driver/pools.h"
#include "expressions/expr_nesting.h"
#include "expressions/statements.h"
#include "output/asm_writer.h"
#include "output/text_out.h"
#include "source/directives.h"
#include "source/reader.h"
#include "source/tokenizer.h"

namespace {

// The records of the pools and every list or pointer that leads into them.
void reset_records(bool whole_run) {
    reset_pools();
    reset_symbol_tables();
    reset_directives();
    reset_asm_writer(whole_run);
    reset_instruction_list();
    reset_register_vars();
    reset_branch_regions();
}

// The parsers' stacks, depths and once-per-construct flags.
void reset_parsers(bool whole_run) {
    reset_tokenizer();
    reset_declarations(whole_run);
    reset_declarators();
    reset_base_types();
    reset_functions();
    reset_initializers();
    reset_body_declaration();
    reset_expression_bounds();
    reset_statement_parser();
}

void reset_code_generation() {
    reset_temps();
    reset_statement_codegen();
}

}  // namespace

void reset_compiler_state(int options) {
    bool whole_run = (options & RESET_RUN_STATE) != 0;
    text_reset();
    if (options & RESET_CLOSE_FILES) close_files();
    reset_records(whole_run);
    reset_parsers(whole_run);
    reset_code_generation();
    // Last: it closes the streams an interrupted include left open and
    // starts the record of files read with the source now open (if any).
    reset_reader();
}
