/* A function header with a struct pointer parameter has no body. */
struct s { int x; };
g(i) struct s *i;
int n;
