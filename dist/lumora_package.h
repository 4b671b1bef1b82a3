/* Put in front of every file of a program built against an installation
 * of Lumora (the CMake package and pkg-config's lumora add -include with
 * its path): its own name tells the program where the installation's data
 * folder is, wherever the installation was moved before the build.  C and
 * C++ alike. */
#ifndef LUMORA_PACKAGE_H
#define LUMORA_PACKAGE_H
#ifdef __cplusplus
extern "C" {
#endif
void lumora_package_data_file(const char* path);
/* Once per file of the program, before main; the same path each time. */
__attribute__((constructor, unused)) static void lumora_package_here(void) { lumora_package_data_file(__FILE__); }
#ifdef __cplusplus
}
#endif
#endif
