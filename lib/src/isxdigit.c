/* isxdigit(c): 1 when c is a hexadecimal digit, else 0. */
isxdigit(c)
int c;
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')
        || (c >= 'A' && c <= 'F');
}
