// A classic program compiled as C++ with int main() and no arguments.
#include <graphics.h>
#include <conio.h>

#include <cstdio>

int main() {
    int gd = DETECT, gm = 0;
    initgraph(&gd, &gm, "");
    if (graphresult() != grOk) return 1;
    setfillstyle(SOLID_FILL, random(1) + GREEN);
    bar(0, 0, 99, 99);
    const int key = getch();
    closegraph();
    std::printf("key %d\n", key);
    return 7;
}
