/* A classic program's tune: sound, delay and nosound, then a key. */
#include <conio.h>
#include <dos.h>
#include <stdio.h>

int main(void)
{
    sound(440);
    delay(200);
    sound(660);
    delay(200);
    nosound();
    delay(100);
    sound(880);
    delay(300);
    nosound();
    printf("played\n");
    getch();
    return 0;
}
