/* Character classes of the pass68 C library: isdigit, isalpha, isalnum,
   isspace, isupper, islower, toupper and tolower, all functions returning
   int, which need no declaration. */
