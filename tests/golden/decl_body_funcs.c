/* Block-level function declarations precede the file-level definitions of seven, s and name. */
main()
{
    int n, seven();
    char *name();
    extern int e();
    register int r();
    static int s(), kept;
    n = seven() + s() + e() + r();
    return n + *name();
}
seven() { return 7; }
static s() { return 5; }
char *name() { return "x"; }
