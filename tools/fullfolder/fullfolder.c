// Loaded into Wine with LD_PRELOAD for the tests: a folder named "datentraeger-voll", or a link to
// one, stands for a full disk. No new file can be made in it (ENOSPC, which Wine reports as a full
// disk), as on a disk without a free block; what is there already can still be read, written,
// renamed and removed. The rest of the machine is untouched.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

static const char kFullFolder[] = "datentraeger-voll";

// Whether an open would make a new file directly inside a full folder, the folder taken as it is on
// disk: a link to a full folder is full too. A relative path starts from the folder dir (AT_FDCWD:
// the current one).
static int makes_file_in_full_folder(int dir, const char* path, int flags)
{
    if (path == NULL || !(flags & O_CREAT))
        return 0;
    const char* slash = strrchr(path, '/');
    const int length = slash == NULL ? 0 : (slash == path ? 1 : (int)(slash - path));
    char folder[PATH_MAX], resolved[PATH_MAX];
    int n;
    if (path[0] != '/' && dir != AT_FDCWD)
        n = snprintf(folder, sizeof folder, "/proc/self/fd/%d/%.*s", dir, length, path);
    else
        n = snprintf(folder, sizeof folder, "%.*s", length == 0 ? 1 : length, length == 0 ? "." : path);
    if (n < 0 || (size_t)n >= sizeof folder || realpath(folder, resolved) == NULL)
        return 0;
    const char* name = strrchr(resolved, '/');
    if (strcmp(name != NULL ? name + 1 : resolved, kFullFolder) != 0)
        return 0;
    struct stat st;
    return fstatat(dir, path, &st, 0) != 0;
}

// Every open below: refused in a full folder, else the system's own, which open takes as an openat
// from the current folder.
static int open_in(int dir, const char* path, int flags, mode_t mode)
{
    static int (*real)(int, const char*, int, ...);
    if (makes_file_in_full_folder(dir, path, flags))
    {
        errno = ENOSPC;
        return -1;
    }
    if (!real)
        real = (int (*)(int, const char*, int, ...))dlsym(RTLD_NEXT, "openat");
    return real(dir, path, flags, mode);
}

// The mode an open takes after its flags, when they make a file.
#define MODE_AFTER(flags)                                                                                    \
    mode_t mode = 0;                                                                                         \
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE)                                               \
    {                                                                                                        \
        va_list args;                                                                                        \
        va_start(args, flags);                                                                               \
        mode = (mode_t)va_arg(args, int);                                                                    \
        va_end(args);                                                                                        \
    }

int open(const char* path, int flags, ...)
{
    MODE_AFTER(flags)
    return open_in(AT_FDCWD, path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    MODE_AFTER(flags)
    return open_in(AT_FDCWD, path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...)
{
    MODE_AFTER(flags)
    return open_in(dir, path, flags, mode);
}

int openat64(int dir, const char* path, int flags, ...)
{
    MODE_AFTER(flags)
    return open_in(dir, path, flags, mode);
}
