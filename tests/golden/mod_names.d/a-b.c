/* The string initializer needs an internal label under the a_b prefix. */
char *ab = "dash";
