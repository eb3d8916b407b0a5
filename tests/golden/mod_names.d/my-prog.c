/* next returns the counter after incrementing it, so it first yields 1. */
static int counter;
char *greeting = "hi";
next() { return ++counter; }
