/* abs(n): the magnitude of n (abs of the lowest int is that int). */
abs(n)
int n;
{
    return n < 0 ? -n : n;
}
