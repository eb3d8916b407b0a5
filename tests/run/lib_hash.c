/* A K&R hash table with chaining: install, lookup, undef, with strings from malloc. */
#include "stdio.h"
#include "stdlib.h"
#include "string.h"

#define HASHSIZE 31

struct nlist {
    struct nlist *next;
    char *name;
    char *defn;
    int hits;
};

struct nlist *hashtab[HASHSIZE];

hash(s)
char *s;
{
    unsigned hashval;
    for (hashval = 0; *s != '\0'; s++)
        hashval = (*s + 31 * hashval) % 4093;
    return hashval % HASHSIZE;
}

struct nlist *lookup(s)
char *s;
{
    struct nlist *np;
    for (np = hashtab[hash(s)]; np != 0; np = np->next)
        if (strcmp(s, np->name) == 0) {
            /* Each successful lookup counts, including the one install makes for a name already
               present. */
            np->hits++;
            return np;
        }
    return 0;
}

char *dupstr(s)
char *s;
{
    char *p;
    /* The extra byte is for the terminating zero; the copy belongs to the table, and undef frees
       it. */
    p = malloc(strlen(s) + 1);
    if (p != 0)
        strcpy(p, s);
    return p;
}

/* A known name keeps its node and gets a new definition, while a new one goes to the front of its
   bucket. Both strings are copied, which lets main reuse buf for every word. */
struct nlist *install(name, defn)
char *name, *defn;
{
    struct nlist *np;
    int hashval;
    if ((np = lookup(name)) == 0) {
        np = (struct nlist *) malloc(sizeof(struct nlist));
        if (np == 0 || (np->name = dupstr(name)) == 0)
            return 0;
        hashval = hash(name);
        np->next = hashtab[hashval];
        np->hits = 0;
        hashtab[hashval] = np;
    } else
        free(np->defn);
    if ((np->defn = dupstr(defn)) == 0)
        return 0;
    return np;
}

undef(name)
char *name;
{
    struct nlist **pp, *np;
    /* pp holds the address of the link that leads to np, so unlinking the first node of a bucket
       works like any other. */
    for (pp = &hashtab[hash(name)]; (np = *pp) != 0; pp = &np->next)
        if (strcmp(np->name, name) == 0) {
            *pp = np->next;
            free(np->name);
            free(np->defn);
            free(np);
            return 1;
        }
    return 0;
}

main()
{
    static char *words[] = { "alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta",
        "iota", "kappa", "lambda", "mu", "nu", "xi", "omicron", "pi", "rho", "sigma", "tau",
        "upsilon", "phi", "chi", "psi", "omega", 0 };
    char buf[40];
    int i, n, chain, maxchain;
    struct nlist *np;

    for (i = 0; words[i]; i++) {
        sprintf(buf, "%d:%s", i, words[i]);
        install(words[i], buf);
    }
    install("pi", "3.14159");
    install("e", "2.71828");
    /* The 24 words make the closing 0 index 24, a multiple of 3; with another count this step
       could jump past it. */
    for (i = 0; words[i]; i += 3) {
        np = lookup(words[i]);
        printf("%s -> %s (h%d)\n", words[i], np ? np->defn : "?", hash(words[i]));
    }
    printf("pi %s e %s\n", lookup("pi")->defn, lookup("e")->defn);
    printf("undef %d %d %d\n", undef("mu"), undef("mu"), undef("nothing"));
    printf("mu %d\n", lookup("mu") == 0);
    maxchain = 0;
    n = 0;
    for (i = 0; i < HASHSIZE; i++) {
        chain = 0;
        for (np = hashtab[i]; np; np = np->next) {
            chain++;
            /* The sum is 11: one from installing "pi" again, eight from the loop over words and
               two from the line printing pi and e. */
            n += np->hits;
        }
        if (chain > maxchain)
            maxchain = chain;
    }
    printf("max chain %d hits %d\n", maxchain, n);
    return maxchain;
}
