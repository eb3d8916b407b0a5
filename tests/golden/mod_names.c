/* Module names that are no identifiers: the arguments are in
   mod_names.args. Internal labels take the name made an identifier
   (my-prog_L1 would not assemble); the "; $id" line, the Compiling line and
   the output names keep the real name; a-b and a_b share the prefix a_b,
   which is reported. This file's own labels are mod_names_L... as ever. */
char *s = "m";
