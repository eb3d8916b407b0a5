#!/bin/sh
# streams.c keeps its own copy of struct _iobuf (it defines stdin, so it
# cannot include stdio.h) and of the _IO flags: both must be those of
# stdio.h, member for member and value for value.
# Usage: same_file_struct.sh LIB_DIR
lib=$1
layout() {  # the members' declarations and the flag and size macros
    awk '/^struct _iobuf \{/ { on = 1; next } on && /^\};/ { on = 0 }
         on { sub(/[ \t]*\/\*.*/, ""); gsub(/^ +/, ""); print }
         /^#define (_IO|BUFSIZ|FOPEN_MAX|EOF)/ { print }' "$1"
}
layout "$lib/include/stdio.h" > /tmp/same_file_struct.$$.a
layout "$lib/src/streams.c" > /tmp/same_file_struct.$$.b
if cmp -s /tmp/same_file_struct.$$.a /tmp/same_file_struct.$$.b; then status=0; else
    echo "struct _iobuf or the _IO flags differ between stdio.h and streams.c:"
    diff /tmp/same_file_struct.$$.a /tmp/same_file_struct.$$.b
    status=1
fi
rm -f /tmp/same_file_struct.$$.a /tmp/same_file_struct.$$.b
exit $status
