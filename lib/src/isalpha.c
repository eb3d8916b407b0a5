/* isalpha(c): 1 when c is a letter (in the C locale), else 0. */
isalpha(c)
int c;
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
