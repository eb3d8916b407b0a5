/* 32 KB of locals is the most a 16-bit link and displacement reach. */
fits()
{
    char b[32768];
    b[0] = 1;
    return b[0];
}

over()
{
    char b[32767];
    int x;
    x = 1;
    return x;
}
