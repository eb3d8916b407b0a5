#define N 10
#  define EMPTY
#ifdef N
#include "inc1.h"
int x = N;
#define N 5
#include "missing.h"
#include <stdio.h>
#define 5
#pragma once
int y EMPTY;
/* a comment
#define C 7
*/ int c = C;
#
int z;
