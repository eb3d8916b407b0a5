/* Types contain themselves directly, through an array and through a union. */
struct node { char v; struct node next; struct node *link; } n = { 1, 0 };
struct grid { struct grid rows[2]; char c; } g = { 'x' };
union u { struct w { union u inner; char d; } a; char b; } *up;
