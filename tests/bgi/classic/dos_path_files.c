/* A C program of the era keeping its scores in a folder of its own, by
 * DOS paths through stdio.h and io.h: written as GAME\HI.DAT, read back in
 * another case and by its full path with the drive, renamed, opened as a
 * handle, a scratch file made and deleted, and a file on a drive the
 * machine has not looked for. */
#include <dir.h>
#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

static void show(const char* what, FILE* f) {
    char line[80];
    if (f == NULL) {
        printf("%s: cannot open\n", what);
        return;
    }
    if (fgets(line, sizeof line, f) == NULL) strcpy(line, "(empty)\n");
    printf("%s: %s", what, line);
    fclose(f);
}

int main(void) {
    char folder[MAXDIR], full[MAXDIR + 16], text[32];
    struct stat st;
    FILE* f;
    int fd, n;

    mkdir("GAME");
    remove("GAME\\SCORES.DAT"); /* a former run's */
    f = fopen("GAME\\HI.DAT", "wt");
    if (f == NULL) {
        printf("cannot write GAME\\HI.DAT\n");
        return 1;
    }
    fprintf(f, "ANN 9000\n");
    fclose(f);

    show("lower case", fopen("game\\hi.dat", "rt"));
    getcurdir(0, folder);
    sprintf(full, "C:\\%s%sGAME\\HI.DAT", folder, folder[0] ? "\\" : "");
    show("full path", fopen(full, "rb"));
    n = stat("Game\\Hi.Dat", &st);
    printf("stat: %s, %ld bytes\n", n == 0 ? "found" : "not found", n == 0 ? (long)st.st_size : -1L);

    printf("rename: %d\n", rename("GAME\\HI.DAT", "GAME\\SCORES.DAT"));
    fd = open("game/scores.dat", O_RDONLY | O_BINARY);
    n = fd < 0 ? 0 : (int)read(fd, text, 8);
    text[n > 0 ? n : 0] = 0;
    printf("handle: %s\n", fd < 0 ? "cannot open" : text);
    if (fd >= 0) close(fd);

    fd = creat("GAME\\SCRATCH.TMP", S_IREAD | S_IWRITE);
    if (fd >= 0) close(fd);
    printf("scratch made: %d, ", access("game\\scratch.tmp", 0) == 0);
    printf("deleted: %d, ", unlink("GAME\\SCRATCH.TMP") == 0);
    printf("gone: %d\n", access("GAME\\SCRATCH.TMP", 0) != 0);

    errno = 0;
    f = fopen("A:\\SCORES.DAT", "rb");
    printf("drive A: %s, errno %s\n", f == NULL ? "no file" : "opened", errno == ENOENT ? "ENOENT" : "other");
    if (f != NULL) fclose(f);
    return 0;
}
