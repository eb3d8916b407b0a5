// The bytes of the source streams, read ahead in large chunks: a line is
// found in the chunk with one search for its newline and copied into
// line_buffer in one piece, instead of one stdio call per character. Each
// level of the include stack keeps its own chunk, since the including
// file's bytes wait while the included file is read.
#pragma once
#include <cstdio>

// Reads the next piece of `stream` (the stream of include level `depth`)
// into line_buffer: up to and with its newline, at most LINE_PIECE
// characters, followed by a zero. Returns its length, or -1 at the end of
// the stream or when a read error cut the piece (a line reader of the
// platform loses such a piece too).
// `may_hold_zero` is set when the piece may hold a zero byte of its own
// (a chunk it came from holds one); the caller then cuts the piece there.
int read_stream_piece(FILE* stream, int depth, bool* may_hold_zero);
// The next byte of the stream of level `depth`, taken from it when it is
// `wanted`; -1 when it is not that byte or the stream has ended.
int take_stream_byte_if(FILE* stream, int depth, int wanted);
// The stream of level `depth` is finished or replaced: its bytes read
// ahead are dropped.
void forget_stream_bytes(int depth);
void forget_all_stream_bytes();
