/* a comment record: if and while stay in the comment colour */
#include <stdio.h>
#define LIMIT 10
#pragma once
typedef struct point { int x; } point_t;
union value { long l; short s; char c; };
extern unsigned const table[LIMIT];
static inline void step(int n)
{
    for (;;) { if (n) break; else continue; }
    while (n) n--;
    do { n++; } while (n < 3);
    switch (n) { case 1: goto done; default: return; }
done:
    return; // if after the slashes is comment
}
int elsewhere(void) { return IF + interval + intx; }
