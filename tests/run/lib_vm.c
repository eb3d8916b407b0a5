/* A switch-driven stack machine running two bytecode programs. */
#include "stdio.h"

/* Interprets programs stored as int arrays, where an opcode may be followed by one operand and the
   operations work on a value stack. Each run resets the program counter and stack pointer, but
   vars and steps carry over, so the second step count printed includes the first program's. */
#define PUSH 1
#define ADD 2
#define SUB 3
#define MUL 4
#define JZ 5
#define JMP 6
#define LOAD 7
#define STORE 8
#define PRINT 9
#define HALT 10
#define DUP 11
#define LT 12
#define DIV 13

int stack[32];
int sp;
int vars[8];
int steps;

run(code)
int *code;
{
    int pc, a, b, op;
    pc = 0;
    sp = 0;
    for (;;) {
        op = code[pc++];
        steps++;
        switch (op) {
        case PUSH:
            stack[sp++] = code[pc++];
            break;
        case ADD:
            b = stack[--sp];
            a = stack[--sp];
            stack[sp++] = a + b;
            break;
        case SUB:
            b = stack[--sp];
            stack[sp - 1] -= b;
            break;
        case MUL:
            b = stack[--sp];
            a = stack[--sp];
            stack[sp++] = a * b;
            break;
        case DIV:
            /* The right operand was pushed last and is popped first; the order matters here and
               for LT. */
            b = stack[--sp];
            a = stack[--sp];
            stack[sp++] = a / b;
            break;
        case LT:
            b = stack[--sp];
            a = stack[--sp];
            stack[sp++] = a < b;
            break;
        case JZ:
            /* The test value is popped either way. Jump targets are absolute indexes into code,
               and an untaken jump must step over its operand. */
            if (stack[--sp] == 0) {
                pc = code[pc];
                break;
            }
            pc++;
            break;
        case JMP:
            pc = code[pc];
            break;
        case LOAD:
            stack[sp++] = vars[code[pc++]];
            break;
        case STORE:
            vars[code[pc++]] = stack[--sp];
            break;
        case DUP:
            stack[sp] = stack[sp - 1];
            sp++;
            break;
        case PRINT:
            printf("out %d\n", stack[--sp]);
            break;
        case HALT:
            return sp;
        default:
            /* pc has already passed the opcode, hence the - 1. */
            printf("bad op %d at %d\n", op, pc - 1);
            return -1;
        }
    }
}

/* i = 1; f = 1; while (i < 8) { f = f * i; i = i + 1; print f } */
int prog1[] = {
    PUSH, 1, STORE, 0,
    PUSH, 1, STORE, 1,
    LOAD, 0, PUSH, 8, LT, JZ, 32,
    LOAD, 1, LOAD, 0, MUL, DUP, PRINT, STORE, 1,
    LOAD, 0, PUSH, 1, ADD, STORE, 0, JMP, 8,
    HALT
};
/* Prints 14 and 11, then ends on 99 at index 11, which has no case, so run returns -1. */
int prog2[] = { PUSH, 100, PUSH, 7, DIV, DUP, PRINT, PUSH, 3, SUB, PRINT, 99 };

main()
{
    int r;
    /* Element 14 is the loop's exit target. HALT is at index 33, while 32 holds the operand of
       JMP, so this must be set before the run. */
    prog1[14] = 33;
    r = run(prog1);
    printf("halt sp=%d steps=%d f=%d\n", r, steps, vars[1]);
    r = run(prog2);
    printf("r=%d steps=%d\n", r, steps);
    return steps % 100;
}
