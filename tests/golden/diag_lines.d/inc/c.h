/* The initializer names an identifier that this header does not declare. */
int from_c = undefined;
