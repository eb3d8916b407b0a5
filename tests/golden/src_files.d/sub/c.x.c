/* One variable in a file whose name contains two dots. */
int c1;
