// The directory search: a pattern's matches through glob(3), sorted, and
// only ordinary files (directories and other special files are skipped).
// A name without wildcard characters is taken as it stands, so that no
// character of it is read as a pattern.
#include "driver/file_search.h"

#include <glob.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

struct SearchRecord {
    std::vector<std::string> matches;
    size_t at;
};

namespace {

bool is_ordinary_file(const char* path) {
    struct stat status;
    return stat(path, &status) == 0 && S_ISREG(status.st_mode);
}

void collect_matches(const char* pattern, std::vector<std::string>& matches) {
    if (!has_wildcards(pattern)) {
        if (is_ordinary_file(pattern)) matches.emplace_back(pattern);
        return;
    }
    glob_t found{};
    if (glob(pattern, 0, nullptr, &found) == 0) {
        for (size_t i = 0; i < found.gl_pathc; i++)
            if (is_ordinary_file(found.gl_pathv[i])) matches.emplace_back(found.gl_pathv[i]);
    }
    globfree(&found);
}

}  // namespace

SearchRecord* find_first(const char* pattern) {
    SearchRecord* search = new SearchRecord{{}, 0};
    collect_matches(pattern, search->matches);
    if (search->matches.empty()) {
        delete search;
        return nullptr;
    }
    return search;
}

const char* found_path(SearchRecord* search) { return search->matches[search->at].c_str(); }

bool find_next(SearchRecord* search) {
    if (search->at + 1 >= search->matches.size()) return false;
    search->at++;
    return true;
}

void end_search(SearchRecord* search) { delete search; }

bool has_wildcards(const char* pattern) { return strpbrk(pattern, "*?[") != nullptr; }
