/* Eight queens, towers of Hanoi, Fibonacci, Ackermann and gcd: recursion with char and int parameters. */
#include "stdio.h"

/* Exercises recursion through a backtracking search for queen placements, a disk-moving puzzle and
   three arithmetic functions. The search keeps its occupied columns and diagonals in global
   arrays, which start at zero, and main calls it once from row 0. */
int col[8], up[15], down[15], sol[8];
int count;
int moves;

print_board()
{
    int r, c;
    for (r = 0; r < 8; r++) {
        for (c = 0; c < 8; c++)
            putchar(sol[r] == c ? 'Q' : '.');
        putchar('\n');
    }
}

try(r)
int r;
{
    int c;
    for (c = 0; c < 8; c++) {
        /* r + c is constant along one diagonal direction and r - c along the other; adding 7 moves
           -7..7 to 0..14. */
        if (col[c] || up[r + c] || down[r - c + 7])
            continue;
        sol[r] = c;
        col[c] = up[r + c] = down[r - c + 7] = 1;
        if (r == 7) {
            if (++count == 1)
                print_board();
        } else
            try(r + 1);
        /* Frees the square's lines before the next column is tried; sol needs no reset, as it is
           overwritten. */
        col[c] = up[r + c] = down[r - c + 7] = 0;
    }
}

hanoi(n, from, to, via)
int n;
char from, to, via;
{
    if (n == 0)
        return;
    hanoi(n - 1, from, via, to);
    moves++;
    if (n >= 4 || moves < 8)
        printf("move %d %c->%c\n", n, from, to);
    hanoi(n - 1, via, to, from);
}

fib(n)
int n;
{
    if (n < 2)
        return n;
    return fib(n - 1) + fib(n - 2);
}

ack(m, n)
int m, n;
{
    if (m == 0)
        return n + 1;
    if (n == 0)
        return ack(m - 1, 1);
    return ack(m - 1, ack(m, n - 1));
}

gcd(a, b)
{
    return b == 0 ? a : gcd(b, a % b);
}

main()
{
    int i;
    try(0);
    printf("%d solutions\n", count);
    hanoi(5, 'A', 'C', 'B');
    printf("%d moves\n", moves);
    for (i = 0; i <= 20; i += 4)
        printf("fib(%d)=%d\n", i, fib(i));
    for (i = 0; i < 4; i++)
        printf("ack(2,%d)=%d ack(3,%d)=%d\n", i, ack(2, i), i, ack(3, i));
    printf("gcd %d %d %d\n", gcd(1071, 462), gcd(17, 5), gcd(32767, 128));
    /* 92 solutions give 28. */
    return count & 63;
}
