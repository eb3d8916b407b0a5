#include "expressions/statements.h"

Statement* parse_block() { return {}; }
Statement* parse_statement() { return {}; }
bool has_duplicate_case(Statement* list) { return {}; }
