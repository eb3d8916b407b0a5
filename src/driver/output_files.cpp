// The output files: written under a temporary name in the directory of the
// file they replace, and moved over it when complete.
#include "driver/output_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

constexpr int OUTPUT_LIMIT = 4;  // two while a file is compiled
constexpr size_t PATH_LIMIT = PATH_MAX;

struct Output {
    FILE* file;                   // the open stream, null once closed
    bool in_use;                  // open, or closed and not yet placed
    bool in_place;                // a device or pipe, written where it is
    mode_t old_mode;              // permissions of the file it replaces, 0 if none
    int write_error;              // errno of the first failed write or close
    char name[PATH_LIMIT];        // as the driver names it
    char target[PATH_LIMIT];      // the file it replaces
    char temporary[PATH_LIMIT];   // where it is written until then
};

Output outputs[OUTPUT_LIMIT];
// The slots whose temporary exists, for the signal handler, which reads
// only these flags and the names written before a flag is raised.
volatile sig_atomic_t temporary_exists[OUTPUT_LIMIT];

Output* output_named(const char* name) {
    for (Output& output : outputs)
        if (output.in_use && strcmp(output.name, name) == 0) return &output;
    return nullptr;
}

Output* free_output() {
    for (Output& output : outputs)
        if (!output.in_use) return &output;
    return nullptr;
}

int slot_of(const Output* output) { return static_cast<int>(output - outputs); }

bool copy_path(char* to, const std::string& from) {
    if (from.size() >= PATH_LIMIT) return false;
    memcpy(to, from.c_str(), from.size() + 1);
    return true;
}

// The directory part of a path with its slash ("" for the current one) and
// the bare name.
std::string directory_of(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string bare_name_of(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

}  // namespace

// Temporaries left by runs that did not end (their process is gone),
// found once per directory in a run: a directory of many sources is not
// read again for every output.
namespace {

struct LeftTemporary {
    dev_t device;
    ino_t inode;
    std::string base;   // the output it was written for
    std::string entry;  // its own name in the directory
};

struct DirectoryIdentity {
    dev_t device;
    ino_t inode;
};

std::vector<DirectoryIdentity> directories_read;
std::vector<LeftTemporary> left_temporaries;

// The output an entry ".NAME.PID.tmp" was written for, when the entry has
// that form and its process no longer runs; empty otherwise.
std::string left_for(const char* entry) {
    size_t length = strlen(entry);
    if (entry[0] != '.' || length < 8 || strcmp(entry + length - 4, ".tmp") != 0) return {};
    size_t digits_end = length - 4, digits_begin = digits_end;
    while (digits_begin > 1 && entry[digits_begin - 1] >= '0' && entry[digits_begin - 1] <= '9') digits_begin--;
    if (digits_begin == digits_end || digits_end - digits_begin > 9 || entry[digits_begin - 1] != '.') return {};
    if (digits_begin - 1 <= 1) return {};
    long pid = strtol(entry + digits_begin, nullptr, 10);
    if (pid <= 0 || pid == getpid() || kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) return {};
    return std::string(entry + 1, digits_begin - 2);
}

void read_directory(const std::string& directory, const struct stat& status) {
    directories_read.push_back({status.st_dev, status.st_ino});
    DIR* listing = opendir(directory.empty() ? "." : directory.c_str());
    if (!listing) return;
    while (const dirent* entry = readdir(listing)) {
        if (entry->d_name[0] != '.') continue;
        std::string base = left_for(entry->d_name);
        if (!base.empty()) left_temporaries.push_back({status.st_dev, status.st_ino, base, entry->d_name});
    }
    closedir(listing);
}

// Removes what killed runs left of the output `target`.
void remove_left_temporaries(const std::string& target) {
    std::string directory = directory_of(target);
    struct stat status;
    if (stat(directory.empty() ? "." : directory.c_str(), &status) != 0) return;
    bool known = false;
    for (const DirectoryIdentity& read : directories_read)
        known |= read.device == status.st_dev && read.inode == status.st_ino;
    if (!known) read_directory(directory, status);
    std::string base = bare_name_of(target);
    for (size_t i = 0; i < left_temporaries.size();) {
        const LeftTemporary& left = left_temporaries[i];
        if (left.device == status.st_dev && left.inode == status.st_ino && left.base == base) {
            unlink((directory + left.entry).c_str());
            left_temporaries.erase(left_temporaries.begin() + static_cast<long>(i));
        } else {
            i++;
        }
    }
}

}  // namespace

namespace {

// Where the output `name` goes: the file it replaces (the file a symbolic
// link leads to; the link itself when it leads nowhere). False with errno
// set when it is a directory.
bool find_target(const char* name, Output& output) {
    struct stat status;
    bool exists = stat(name, &status) == 0;
    if (exists && S_ISDIR(status.st_mode)) {
        errno = EISDIR;
        return false;
    }
    output.in_place = exists && !S_ISREG(status.st_mode);
    output.old_mode = exists ? status.st_mode & 07777 : 0;
    struct stat link;
    std::string target = name;
    if (exists && !output.in_place && lstat(name, &link) == 0 && S_ISLNK(link.st_mode)) {
        char* resolved = realpath(name, nullptr);
        if (resolved) target = resolved;
        free(resolved);
    }
    if (!copy_path(output.target, target)) {
        errno = ENAMETOOLONG;
        return false;
    }
    return true;
}

// Creates the temporary beside the target: ".NAME.PID.tmp", created
// afresh (a file of that name can only be left by a dead process that had
// this number, and is removed). It takes the permissions of the file it
// replaces, which rewriting that file would have kept.
int create_temporary(Output& output) {
    std::string target = output.target;
    std::string temporary = directory_of(target) + "." + bare_name_of(target) + "." +
                            std::to_string(static_cast<long>(getpid())) + ".tmp";
    if (!copy_path(output.temporary, temporary)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    remove_left_temporaries(target);
    int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
    int descriptor = open(output.temporary, flags, 0666);
    if (descriptor < 0 && errno == EEXIST && unlink(output.temporary) == 0)
        descriptor = open(output.temporary, flags, 0666);
    if (descriptor >= 0 && output.old_mode) fchmod(descriptor, output.old_mode);
    return descriptor;
}

void report_write_failure(const Output& output) {
    fflush(stdout);
    fprintf(stderr, "%s: error: cannot write: %s\n", output.name, strerror(output.write_error));
}

// The complete temporary takes the target's name by one rename. Over an
// existing file, ext4 starts writing the new file's pages before the rename
// is committed, so even a power loss right after the run leaves the old
// text or the new, never an empty or partial file. That costs a large
// compile about 2 ms; swapping the two names and removing the old file
// would spare it, but not that guarantee.
bool move_into_place(const Output& output) {
    return rename(output.temporary, output.target) == 0;
}

void release(Output& output) {
    temporary_exists[slot_of(&output)] = 0;
    output.in_use = false;
    output.file = nullptr;
}

}  // namespace

FILE* open_output(const char* name) {
    Output* output = free_output();
    if (!output || strlen(name) >= PATH_LIMIT) {
        errno = output ? ENAMETOOLONG : EMFILE;
        return nullptr;
    }
    if (!find_target(name, *output)) return nullptr;
    int descriptor = output->in_place ? open(name, O_WRONLY | O_CLOEXEC) : create_temporary(*output);
    if (descriptor < 0) return nullptr;
    if (!output->in_place) temporary_exists[slot_of(output)] = 1;
    FILE* file = fdopen(descriptor, "w");
    if (!file) {
        int error_number = errno;
        close(descriptor);
        if (!output->in_place) unlink(output->temporary);
        temporary_exists[slot_of(output)] = 0;
        errno = error_number;
        return nullptr;
    }
    strcpy(output->name, name);
    output->file = file;
    output->write_error = 0;
    output->in_use = true;
    return file;
}

bool is_output_stream(FILE* file) {
    for (const Output& output : outputs)
        if (output.in_use && output.file == file) return true;
    return false;
}

bool close_output(const char* name) {
    Output* output = output_named(name);
    if (!output || !output->file) return true;
    if (fflush(output->file) != 0 && !output->write_error) output->write_error = errno;
    if (ferror(output->file) && !output->write_error) output->write_error = EIO;
    if (fclose(output->file) != 0 && !output->write_error) output->write_error = errno;
    output->file = nullptr;
    if (output->write_error) {
        report_write_failure(*output);
        return false;
    }
    return true;
}

bool place_output(const char* name) {
    Output* output = output_named(name);
    if (!output) return true;
    bool placed = output->in_place || move_into_place(*output);
    if (!placed) unlink(output->temporary);
    release(*output);
    return placed;
}

void discard_output(const char* name) {
    Output* output = output_named(name);
    if (!output) return;
    if (output->file) fclose(output->file);
    if (!output->in_place) unlink(output->temporary);
    release(*output);
}

void place_open_outputs() {
    for (Output& output : outputs) {
        if (!output.in_use || !output.file) continue;
        if (close_output(output.name))
            place_output(output.name);
        else
            discard_output(output.name);
    }
}

bool is_output_file(const struct stat& status) {
    for (const Output& output : outputs) {
        if (!output.in_use) continue;
        struct stat other;
        if (output.file && fstat(fileno(output.file), &other) == 0 && other.st_dev == status.st_dev &&
            other.st_ino == status.st_ino)
            return true;
        if (stat(output.target, &other) == 0 && other.st_dev == status.st_dev && other.st_ino == status.st_ino)
            return true;
    }
    return false;
}

void note_write_failure(FILE* file, int error_number) {
    for (Output& output : outputs)
        if (output.in_use && output.file == file && !output.write_error) output.write_error = error_number;
}

namespace {

// Only calls that are safe in a signal handler: the temporaries go, the
// old files stay, and the signal ends the run as it would have.
void remove_temporaries_on_signal(int signal_number) {
    for (int i = 0; i < OUTPUT_LIMIT; i++)
        if (temporary_exists[i]) unlink(outputs[i].temporary);
    signal(signal_number, SIG_DFL);
    raise(signal_number);
}

}  // namespace

// Handlers are installed on every call, not behind a flag of their own: a
// signal that already has the handler is not at its default, and one set
// back to the default (by a forked child, say) gets the handler again.
void prepare_outputs() {
    directories_read.clear();
    left_temporaries.clear();
    for (int signal_number : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGXFSZ}) {
        struct sigaction current;
        if (sigaction(signal_number, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
        struct sigaction action = {};
        // A file grown past the size limit is a failed write like any other.
        action.sa_handler = signal_number == SIGXFSZ ? SIG_IGN : remove_temporaries_on_signal;
        sigemptyset(&action.sa_mask);
        sigaction(signal_number, &action, nullptr);
    }
}
