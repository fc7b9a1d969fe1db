/* Sample C header: what sample.c offers to other files. */
#ifndef SAMPLE_H
#define SAMPLE_H

#include <stdio.h>

/* Counts the blank-separated words read from input. */
int countWords(FILE *input);

#endif
