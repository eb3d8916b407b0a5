/* A static function is declared first and defined after f. */
int g;
static int sf();
f(a, b, c)
char a; double b;
{
    static int s = 5;
    int l;
    char k;
}
static int sf() { }
int h() { }
