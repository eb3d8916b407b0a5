/* isdigit(c): 1 when c is a decimal digit (in the C locale), else 0. */
isdigit(c)
int c;
{
    return c >= '0' && c <= '9';
}
