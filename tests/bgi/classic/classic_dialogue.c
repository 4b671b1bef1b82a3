/* A question-and-answer program on standard input and output: prompts
 * without a newline, scanf answers, lines read until Ctrl+Z, a message on
 * standard error. */
#include <conio.h>
#include <stdio.h>
#include <string.h>

int main(void)
{
    char name[40], line[80];
    int age, lines = 0;

    printf("What is your name? ");
    if (scanf("%39s", name) != 1) return 1;
    printf("How old are you? ");
    if (scanf("%d", &age) != 1) {
        fprintf(stderr, "That is no age.\n");
        return 1;
    }
    printf("Hello %s, next year you will be %d.\n", name, age + 1);
    fgets(line, sizeof line, stdin); /* the rest of the age's line */
    puts("Type lines, Ctrl+Z and Enter to end:");
    while (fgets(line, sizeof line, stdin) != NULL) lines++;
    fprintf(stderr, "%d lines\tread.\n", lines);
    printf("Press a key");
    getch();
    return 0;
}
