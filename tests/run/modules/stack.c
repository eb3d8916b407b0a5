/* Keeps a bounded stack that drops pushes when full and returns -1 when empty. */
#define DEPTH 8

long stack[DEPTH];
long top;

push(v)
long v;
{
    if (top < DEPTH)
        stack[top++] = v;
}

pop()
{
    if (top > 0)
        return stack[--top];
    return -1;
}

stack_demo()
{
    long i, s;

    /* The pushes of 9 and 10 are dropped. */
    for (i = 1; i <= 10; i++)
        push(i);
    s = 0;
    while (top > 0)
        s = s * 2 + pop();
    return s + pop();
}
