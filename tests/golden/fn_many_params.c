/* Twenty-four parameters, of which only the last has a declared type. */
f(a, b, c, d, e, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y)
char y;
{
}
