/* isupper(c): 1 when c is an upper-case letter (in the C locale), else 0. */
isupper(c)
int c;
{
    return c >= 'A' && c <= 'Z';
}
