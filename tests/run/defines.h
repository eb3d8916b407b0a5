/* Macros for a loop's limit and step, and a sum left without parentheses. */
#define LIMIT 10
#define STEP 3
#define TWICE_LIMIT LIMIT + LIMIT
