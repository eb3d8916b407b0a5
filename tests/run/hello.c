/* Writes a greeting one character at a time, up to the terminating zero. */
main()
{
    char *s;
    s = "hello, world\n";
    while (*s)
        putchar(*s++);
    return 0;
}
