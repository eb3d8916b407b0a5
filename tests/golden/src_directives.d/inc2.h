/* A declaration is followed by a lone backquote character. */
int i2;
`
