// The output files, rewritten in place and cut to their new length.
#include "driver/output_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <initializer_list>

namespace {

// The outputs open at this moment (two at most while a file is compiled).
constexpr int OPEN_LIMIT = 4;
FILE* open_streams[OPEN_LIMIT];
// Their descriptors, for the signal handler, which must not touch stdio.
volatile sig_atomic_t open_descriptors[OPEN_LIMIT] = {-1, -1, -1, -1};

void remember(FILE* file) {
    for (int i = 0; i < OPEN_LIMIT; i++) {
        if (!open_streams[i]) {
            open_streams[i] = file;
            open_descriptors[i] = fileno(file);
            return;
        }
    }
}

void forget(FILE* file) {
    for (int i = 0; i < OPEN_LIMIT; i++) {
        if (open_streams[i] == file) {
            open_descriptors[i] = -1;
            open_streams[i] = nullptr;
        }
    }
}

// Cuts a regular file to `length` bytes when it is longer (a device or a
// pipe has no length to cut). Only calls that are safe in a signal
// handler. False when the cut failed.
bool cut(int descriptor, off_t length) {
    struct stat status;
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return true;
    if (length < 0) return false;
    if (status.st_size <= length) return true;
    return ftruncate(descriptor, length) == 0;
}

// A stream is cut after what it holds is written: to what reached the
// file, which is all of it unless the write failed.
bool cut_stream(FILE* file) {
    bool flushed = fflush(file) == 0;
    int descriptor = fileno(file);
    return cut(descriptor, lseek(descriptor, 0, SEEK_CUR)) && flushed;
}

// What reached the file stays; what the buffers held is lost, as it would
// be without the handler.
void cut_on_signal(int signal_number) {
    for (int i = 0; i < OPEN_LIMIT; i++) {
        int descriptor = open_descriptors[i];
        if (descriptor >= 0) cut(descriptor, lseek(descriptor, 0, SEEK_CUR));
    }
    signal(signal_number, SIG_DFL);
    raise(signal_number);
}

}  // namespace

FILE* open_output(const char* name) {
    int descriptor = open(name, O_WRONLY | O_CREAT, 0666);
    if (descriptor < 0) return nullptr;
    FILE* file = fdopen(descriptor, "w");
    if (!file) {
        close(descriptor);
        return nullptr;
    }
    remember(file);
    return file;
}

bool close_output_file(FILE* file) {
    bool cut_done = cut_stream(file);
    forget(file);
    bool failed = ferror(file) != 0;
    failed |= fclose(file) != 0;
    return cut_done && !failed;
}

void cut_open_outputs() {
    for (FILE* file : open_streams)
        if (file) cut_stream(file);
}

// No flag of its own says whether this was done: a signal that already
// has the handler is not at its default, and one set back to the default
// (by a forked child, say) gets the handler again.
void install_output_signal_handlers() {
    for (int signal_number : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGXFSZ}) {
        struct sigaction current;
        if (sigaction(signal_number, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
        struct sigaction action = {};
        action.sa_handler = cut_on_signal;
        sigemptyset(&action.sa_mask);
        sigaction(signal_number, &action, nullptr);
    }
}
