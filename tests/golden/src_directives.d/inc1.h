int i1;
'a
#include "inc2.h"
