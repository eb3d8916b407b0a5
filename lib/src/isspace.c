/* isspace(c): 1 when c is a blank (space, tab, newline, vertical tab, form
   feed or carriage return), else 0. */
isspace(c)
int c;
{
    return c == ' ' || (c >= 9 && c <= 13);
}
