// Chunks of the source streams, one per include level.
#include "source/source_bytes.h"

#include <cstring>

#include "source/reader.h"

namespace {

constexpr size_t CHUNK_SIZE = 64 * 1024;

struct StreamBytes {
    FILE* stream;      // the stream whose bytes these are
    size_t start;      // the first byte not handed out
    size_t end;        // the end of the bytes read
    bool exhausted;    // the stream gave no more bytes
    bool failed;       // ... because a read failed
    bool holds_zero;   // the chunk holds a zero byte
    char* data;        // the level's chunk of CHUNK_SIZE bytes
};

// The chunks lie apart from the states, so that dropping every level's
// bytes touches no page of a chunk that was never used.
char chunks[INCLUDE_LIMIT + 1][CHUNK_SIZE];
StreamBytes levels[INCLUDE_LIMIT + 1];

void forget(StreamBytes& bytes) {
    bytes.stream = nullptr;
    bytes.start = bytes.end = 0;
    bytes.exhausted = bytes.failed = bytes.holds_zero = false;
}

// The bytes of `stream` at its level; a stream the level has not seen
// starts with none.
StreamBytes* bytes_of(FILE* stream, int depth) {
    if (!stream || depth < 0 || depth > INCLUDE_LIMIT) return nullptr;
    StreamBytes& bytes = levels[depth];
    if (bytes.stream != stream) {
        forget(bytes);
        bytes.stream = stream;
        bytes.data = chunks[depth];
    }
    return &bytes;
}

// Reads the next chunk; false when the stream has no more bytes.
bool refill(StreamBytes& bytes) {
    if (bytes.exhausted) return false;
    size_t count = fread(bytes.data, 1, CHUNK_SIZE, bytes.stream);
    bytes.start = 0;
    bytes.end = count;
    bytes.holds_zero = memchr(bytes.data, 0, count) != nullptr;
    if (count == 0) {
        bytes.exhausted = true;
        bytes.failed = ferror(bytes.stream) != 0;
        return false;
    }
    return true;
}

}  // namespace

int read_stream_piece(FILE* stream, int depth, bool* may_hold_zero) {
    *may_hold_zero = false;
    StreamBytes* bytes = bytes_of(stream, depth);
    if (!bytes) return -1;
    size_t length = 0;
    for (;;) {
        if (bytes->start == bytes->end && !refill(*bytes)) {
            if (bytes->failed || length == 0) return -1;
            break;
        }
        size_t available = bytes->end - bytes->start;
        size_t room = LINE_PIECE - length;
        if (available > room) available = room;
        const char* from = bytes->data + bytes->start;
        *may_hold_zero |= bytes->holds_zero;
        const void* newline = memchr(from, '\n', available);
        size_t taken = newline ? static_cast<size_t>(static_cast<const char*>(newline) - from) + 1 : available;
        memcpy(line_buffer + length, from, taken);
        bytes->start += taken;
        length += taken;
        if (newline || length == LINE_PIECE) break;
    }
    line_buffer[length] = 0;
    return static_cast<int>(length);
}

int take_stream_byte_if(FILE* stream, int depth, int wanted) {
    StreamBytes* bytes = bytes_of(stream, depth);
    if (!bytes) return -1;
    if (bytes->start == bytes->end && !refill(*bytes)) return -1;
    unsigned char next = static_cast<unsigned char>(bytes->data[bytes->start]);
    if (next != wanted) return -1;
    bytes->start++;
    return next;
}

void forget_stream_bytes(int depth) {
    if (depth >= 0 && depth <= INCLUDE_LIMIT) forget(levels[depth]);
}

void forget_all_stream_bytes() {
    for (StreamBytes& bytes : levels) forget(bytes);
}
