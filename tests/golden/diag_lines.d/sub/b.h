/* A valid declaration comes before one holding a stray character. */
int from_b;
int bad @;
