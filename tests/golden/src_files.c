/* The driver case: the arguments are in src_files.args (the runner lets the
   shell expand sub/*.c, so the directory sub/d.c arrives as a plain name);
   this file itself is not compiled. */
