/* Each returned value is converted to the declared type, so 300 returned as char becomes 44. */
char c_const() { return 300; }
short s_const() { return 40000; }
char c_param(x) int x; { return x; }
short s_sum(x) long x; { return x + 1; }
char c_byte(p) char *p; { return *p; }
short s_byte(c) char c; { return c; }
char c_choose(x) long x; { return x > 0 ? x : 200; }
char *p_keep(p) char *p; { return p + 1; }
long l_keep() { return 300; }
