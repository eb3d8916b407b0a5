/* A switch-driven state machine: counts the words, numbers and comments
   of a small text. */
enum state { SPACE, WORD, NUMBER, COMMENT };

char *text = "let x = 42; /* the answer */ y = x + 7; /* done */";

printn(n)
int n;
{
    if (n >= 10)
        printn(n / 10);
    putchar('0' + n % 10);
}

show(label, n)
char *label;
int n;
{
    while (*label)
        putchar(*label++);
    putchar(' ');
    printn(n);
    putchar('\n');
}

main()
{
    enum state state;
    char *p, c;
    int words, numbers, comments;

    state = SPACE;
    words = numbers = comments = 0;
    for (p = text; c = *p; p++) {
        switch (state) {
        case COMMENT:
            if (c == '*' && p[1] == '/') {
                /* Steps over the star so that the loop's own p++ passes the slash, which SPACE
                   would otherwise examine. */
                p++;
                state = SPACE;
            }
            break;
        case WORD:
        case NUMBER:
            /* Letters and digits both continue either token, so x7 is one word and 42 one number. */
            if (c >= 'a' && c <= 'z' || c >= '0' && c <= '9')
                break;
            state = SPACE;
            /* this character starts something else: fall through */
        case SPACE:
            if (c == '/' && p[1] == '*') {
                /* Counted at the opening, so a comment cut off by the end of the text counts too. */
                comments++;
                state = COMMENT;
            } else if (c >= 'a' && c <= 'z') {
                words++;
                state = WORD;
            } else if (c >= '0' && c <= '9') {
                numbers++;
                state = NUMBER;
            }
        }
    }
    /* The sample text gives 4 words (let, x, y, x), 2 numbers and 2 comments; words inside
       comments are not counted. */
    show("words", words);
    show("numbers", numbers);
    show("comments", comments);
    return 0;
}
