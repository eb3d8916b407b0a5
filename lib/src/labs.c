/* labs(n): as abs (a long is an int here). */
labs(n)
int n;
{
    return n < 0 ? -n : n;
}
