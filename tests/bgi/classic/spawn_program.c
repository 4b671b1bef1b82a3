/* A classic program running another through process.h: the child's output
 * shows on the emulated screen, and its exit status comes back. */
#include <conio.h>
#include <process.h>
#include <stdio.h>

int main(void)
{
    int status = spawnlp(P_WAIT, "sh", "sh", "-c", "echo spawned child; exit 3", NULL);
    printf("status %d\n", status);
    getch();
    return status == 3 ? 0 : 1;
}
