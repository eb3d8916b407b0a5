/* pass68 -O: a rotated loop over an element addressed by index, a
   return that copies the epilogue, a pointer walk, a dense switch. */
int a[10];

sum(n)
int n;
{
    int i, s;

    s = 0;
    for (i = 0; i < n; i++)
        s += a[i];
    if (s < 0)
        return 0;
    return s;
}

copy(d, s)
char *d, *s;
{
    while (*d++ = *s++)
        ;
}

pick(v)
int v;
{
    switch (v) {
    case 1: return 10;
    case 2: return 20;
    case 3: return 30;
    }
    return 0;
}
