// A classic program compiled as C++ whose main takes its arguments.
#include <graphics.h>

#include <cstdio>

int main(int argc, char** argv) {
    std::printf("argc %d %s\n", argc, argc > 1 ? argv[1] : "-");
    return argc;
}
