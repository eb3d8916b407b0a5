/* Benchmark shape: a switch-driven interpreter of a small stack machine. */
#include "print.h"

/* Stores 100 in vars[1], then from index 4 adds vars[1] into vars[0] and counts vars[1] down until
   it reaches 0; index 16 pushes vars[0] and returns. */
int code[] = { 1, 100, 2, 1, 3, 5, 4, 2, 0, 5, 1, 1, 6, 2, 1, 7, 8, 9 };
long stack[16];
/* Keeps its values between runs, so vars[0] continues from 5050 when the second run starts. */
long vars[4];

run(pc)
int pc;
{
    int sp, op, steps;

    sp = 0;
    steps = 0;
    for (;;) {
        steps++;
        op = code[pc++];
        switch (op) {
        case 1: stack[sp++] = code[pc++]; break;
        case 2: vars[code[pc++]] = stack[--sp]; break;
        case 3: stack[sp++] = vars[0]; break;
        case 4: stack[sp - 2] = stack[sp - 2] + stack[sp - 1]; sp--; break;
        case 5: stack[sp++] = vars[1]; break;
        case 6: stack[sp - 2] = stack[sp - 2] - stack[sp - 1]; sp--; break;
        /* Jump targets are indices into code: 4 is the loop head, 16 the exit. */
        case 7: if (vars[1] > 0) pc = 4; else pc = 16; break;
        case 8: stack[sp++] = vars[0]; break;
        case 9: return stack[sp - 1] + steps;
        default: return -1;
        }
    }
}

main()
{
    int i;
    long sum;

    sum = 0;
    for (i = 0; i < 3; i++)
        sum += run(0);
    show("interp", sum);
    return 0;
}
