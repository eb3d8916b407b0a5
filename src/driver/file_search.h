// The platform's directory search: matches of a file-name pattern, one at a
// time, ordinary files only, in sorted order.
#pragma once

struct SearchRecord;

// Starts a search; returns null when nothing matches.
SearchRecord* find_first(const char* pattern);
// The path of the current match (as the pattern spelled its directory).
const char* found_path(SearchRecord* search);
// Moves to the next match; returns false when there is none.
bool find_next(SearchRecord* search);
void end_search(SearchRecord* search);
// True when the argument holds a wildcard character (*, ? or [).
bool has_wildcards(const char* pattern);
