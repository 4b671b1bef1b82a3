/* Words printed just before exit(), with no newline and no return from
 * main, still reach the screen. */
#include <conio.h>
#include <stdio.h>
#include <stdlib.h>

int main(void)
{
    printf("Last words");
    exit(4);
}
