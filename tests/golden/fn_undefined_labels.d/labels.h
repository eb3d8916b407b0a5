/* Declares shared and more, the operands of the including file's assignment. */
int shared;
int more;
