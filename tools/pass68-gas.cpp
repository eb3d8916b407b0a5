// Rewrites pass68's Motorola-style assembly into GNU as syntax.
int main() { return 0; }
