/* Sample C program: counts the words of its input. */
#include <stdio.h>
#include "sample.h"

static int inWord = 0;

// Reads characters until the end of the input.
int countWords(FILE *input)
{
    int words = 0;
    int c;
    while ((c = getc(input)) != EOF) {
        if (c == ' ' || c == '\n' || c == '\t') {
            inWord = 0;
        } else if (!inWord) {
            inWord = 1;
            words++;
        }
    }
    return words;
}

int main(void)
{
    int total = countWords(stdin);
    printf("%d words\n", total);
    return 0;
}
