/* Output helpers shared by the test programs (no library beyond putchar). */
long tens[10] = { 1000000000, 100000000, 10000000, 1000000, 100000,
                  10000, 1000, 100, 10, 1 };

prints(s)
char *s;
{
    while (*s)
        putchar(*s++);
}

/* Finds each digit by counting how often the matching power in tens can be subtracted, so no
   division is needed: 305 takes off 100 three times and 1 five times. */
printn(n)
long n;
{
    int i, d, started;

    if (n < 0) {
        putchar('-');
        n = -n;
    }
    started = 0;
    for (i = 0; i < 10; i++) {
        d = 0;
        while (n >= tens[i]) {
            n -= tens[i];
            d++;
        }
        /* Leading zeros are dropped until a nonzero digit appears; i == 9 forces the units digit,
           so 0 prints as "0". */
        if (d || started || i == 9) {
            putchar('0' + d);
            started = 1;
        }
    }
}

printx(u)
unsigned u;
{
    int i, d;

    for (i = 28; i >= 0; i -= 4) {
        d = (u >> i) & 15;
        putchar(d < 10 ? '0' + d : 'a' + d - 10);
    }
}

show(label, n)
char *label;
long n;
{
    prints(label);
    putchar(' ');
    printn(n);
    putchar('\n');
}

showx(label, u)
char *label;
unsigned u;
{
    prints(label);
    putchar(' ');
    printx(u);
    putchar('\n');
}
