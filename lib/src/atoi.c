/* atoi(s): the decimal number at the start of s, after blanks and a sign
   (0 when there is none); a value beyond 32 bits wraps. */
atoi(s)
char *s;
{
    return atol(s);
}
