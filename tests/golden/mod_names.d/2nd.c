/* The module name starts with a digit, which identifiers cannot do. */
char *second = "2";
