/* islower(c): 1 when c is a lower-case letter (in the C locale), else 0. */
islower(c)
int c;
{
    return c >= 'a' && c <= 'z';
}
