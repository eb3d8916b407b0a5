/* This string also needs a label, under the prefix a-b.c uses. */
char *a_b = "underscore";
