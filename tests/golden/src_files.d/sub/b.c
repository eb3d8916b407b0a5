/* Q is an ordinary variable here, though a.c makes it a macro. */
int Q;
