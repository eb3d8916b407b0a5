/* toupper(c): the upper-case letter of a lower-case c, else c. */
toupper(c)
int c;
{
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}
