/* An array of records sorted through pointers by three comparison functions passed as pointers. */
#include "stdio.h"
#include "string.h"

/* Sorts pointers to a small table of records by score, age and name, printing the table after each
   sort. The records themselves stay in the order they were added, which the closing sum, the
   pointer difference and the return value rely on. The pointer array must be filled after the last
   add and before the first sort. */
struct rec {
    char name[10];
    short age;
    int score;
    char grade;
};

struct rec people[8];
struct rec *byptr[8];
int nrec;

add(name, age, score)
char *name;
int age, score;
{
    struct rec *r;
    r = &people[nrec++];
    strcpy(r->name, name);
    r->age = age;
    r->score = score;
    /* The limits are inclusive: 700 earns B and 699 earns C. */
    r->grade = score >= 900 ? 'A' : score >= 700 ? 'B' : score >= 500 ? 'C' : 'F';
}

byscore(a, b)
struct rec *a, *b;
{
    /* Higher scores come first; equal ones fall back to the name, so Adams precedes Smith at 812. */
    if (a->score != b->score)
        return b->score - a->score;
    return strcmp(a->name, b->name);
}

byage(a, b)
struct rec *a, *b;
{
    return a->age - b->age;
}

byname(a, b)
struct rec *a, *b;
{
    return strcmp(a->name, b->name);
}

sortp(v, n, cmp)
struct rec **v;
int n;
int (*cmp)();
{
    int i, j;
    struct rec *t;
    for (i = 1; i < n; i++) {
        t = v[i];
        /* Stopping at equal elements keeps their earlier order. */
        for (j = i; j > 0 && (*cmp)(v[j - 1], t) > 0; j--)
            v[j] = v[j - 1];
        v[j] = t;
    }
}

dump(title)
char *title;
{
    int i;
    printf("-- %s\n", title);
    for (i = 0; i < nrec; i++)
        printf("%-8s %3d %5d %c\n", byptr[i]->name, byptr[i]->age, byptr[i]->score, byptr[i]->grade);
}

main()
{
    int i, total;
    struct rec *r;

    add("Smith", 34, 812);
    add("Jones", 27, 955);
    add("Brown", 45, 430);
    add("Adams", 19, 812);
    add("Clark", 62, 700);
    add("Young", 23, 699);
    add("King", 51, 1000);
    for (i = 0; i < nrec; i++)
        byptr[i] = &people[i];
    sortp(byptr, nrec, &byscore);
    dump("score");
    sortp(byptr, nrec, &byage);
    dump("age");
    sortp(byptr, nrec, &byname);
    dump("name");
    total = 0;
    for (r = people; r < people + nrec; r++)
        total += r->score;
    printf("total %d avg %d\n", total, total / nrec);
    printf("%d\n", &people[3] - &people[0]);
    return people[2].grade;
}
