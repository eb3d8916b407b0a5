/* tolower(c): the lower-case letter of an upper-case c, else c. */
tolower(c)
int c;
{
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}
