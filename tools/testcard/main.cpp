/*
 * Starts the test card by handing its run function to the host.
 */
#include "host/host.h"
#include "tools/testcard/testcard.h"

int main(int argc, char** argv) { return host::run(argc, argv, testcard::run); }
