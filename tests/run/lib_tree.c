/* A binary tree of the words of stdin (getword with ungetc), printed in order with indentation. */
#include "stdio.h"
#include "stdlib.h"
#include "string.h"

/* Counts the words of stdin in a binary search tree and prints them in strcmp order, indented by
   depth. getword delivers one word or single character per call, main passes on those that begin
   with a letter, and addtree either raises a count or hangs a new leaf. */
struct tnode {
    char *word;
    int count;
    struct tnode *left;
    struct tnode *right;
};

struct tnode *talloc()
{
    return (struct tnode *) malloc(sizeof(struct tnode));
}

/* Returns the root of the subtree, which the caller must store back; that assignment links a new
   node to its parent. */
struct tnode *addtree(p, w)
struct tnode *p;
char *w;
{
    int cond;
    if (p == 0) {
        p = talloc();
        /* The node needs its own copy because main reuses the word buffer. */
        p->word = malloc(strlen(w) + 1);
        strcpy(p->word, w);
        p->count = 1;
        p->left = p->right = 0;
    } else if ((cond = strcmp(w, p->word)) == 0)
        p->count++;
    else if (cond < 0)
        p->left = addtree(p->left, w);
    else
        p->right = addtree(p->right, w);
    return p;
}

treeprint(p, depth)
struct tnode *p;
int depth;
{
    if (p != 0) {
        treeprint(p->left, depth + 1);
        /* An empty string in a field of depth * 2 prints just the indentation. */
        printf("%*s%s %d\n", depth * 2, "", p->word, p->count);
        treeprint(p->right, depth + 1);
    }
}

height(p)
struct tnode *p;
{
    int l, r;
    if (!p)
        return 0;
    l = height(p->left);
    r = height(p->right);
    return 1 + (l > r ? l : r);
}

getword(word, lim)
char *word;
int lim;
{
    int c;
    char *w;
    w = word;
    while ((c = getchar()) == ' ' || c == '\n' || c == '\t')
        ;
    if (c != EOF)
        *w++ = c;
    if (!isalpha(c)) {
        *w = '\0';
        return c;
    }
    for (; --lim > 0; w++)
        if (!isalnum(*w = getchar())) {
            /* Puts the character that ended the word back, so that the next call sees it. */
            ungetc(*w, stdin);
            break;
        }
    *w = '\0';
    return word[0];
}

main()
{
    struct tnode *root;
    char word[50];
    int n;

    root = 0;
    n = 0;
    while (getword(word, 50) != EOF)
        if (isalpha(word[0])) {
            root = addtree(root, word);
            n++;
        }
    treeprint(root, 0);
    printf("%d words, height %d\n", n, height(root));
    return 0;
}
