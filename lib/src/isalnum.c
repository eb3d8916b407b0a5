/* isalnum(c): 1 when c is a letter or a digit (in the C locale), else 0. */
isalnum(c)
int c;
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
        || (c >= '0' && c <= '9');
}
