#include "demo/program.h"
#include "host/host.h"

int main(int argc, char** argv) {
    return host::run(argc, argv, lumoraMain);
}
