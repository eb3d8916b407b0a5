// Declarators: stars, parentheses, array bounds and function parentheses
// wrapped around the type that the type specifier read.
#pragma once

// The array and function suffixes after a name (or after a parenthesised
// declarator); they wrap decl_type.
void parse_declarator_suffix();
