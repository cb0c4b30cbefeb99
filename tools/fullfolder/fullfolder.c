// Loaded into Wine with LD_PRELOAD for the tests: a folder named "datentraeger-voll", or a link to
// one, stands for a full disk. No new file can be made in it (ENOSPC, which Wine reports as a full disk), as
// on a disk without a free block; what is there already can still be read, written, renamed and removed. The
// rest of the machine is untouched.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <stdarg.h>
#include <string.h>
#include <sys/stat.h>

static const char kFullFolder[] = "datentraeger-voll";

// Whether an open would make a new file directly inside a full folder, the folder taken as it is on
// disk: a link to a full folder is full too.
static int makes_file_in_full_folder(const char* path, int flags)
{
    if (path == NULL || !(flags & O_CREAT))
        return 0;
    char folder[PATH_MAX], resolved[PATH_MAX];
    const char* slash = strrchr(path, '/');
    const size_t length = slash == NULL ? 0 : (slash == path ? 1 : (size_t)(slash - path));
    if (length >= sizeof folder)
        return 0;
    memcpy(folder, slash == NULL ? "." : path, slash == NULL ? 1 : length);
    folder[slash == NULL ? 1 : length] = '\0';
    if (realpath(folder, resolved) == NULL)
        return 0;
    const char* name = strrchr(resolved, '/');
    if (strcmp(name != NULL ? name + 1 : resolved, kFullFolder) != 0)
        return 0;
    struct stat st;
    return stat(path, &st) != 0;
}

static mode_t mode_of(int flags, va_list args)
{
    return (flags & O_CREAT) ? (mode_t)va_arg(args, int) : 0;
}

#define FULL_FOLDER_OPEN(name)                                                                               \
    int name(const char* path, int flags, ...)                                                               \
    {                                                                                                        \
        static int (*real)(const char*, int, ...);                                                           \
        va_list args;                                                                                        \
        va_start(args, flags);                                                                               \
        const mode_t mode = mode_of(flags, args);                                                            \
        va_end(args);                                                                                        \
        if (makes_file_in_full_folder(path, flags))                                                          \
        {                                                                                                    \
            errno = ENOSPC;                                                                                  \
            return -1;                                                                                       \
        }                                                                                                    \
        if (!real)                                                                                           \
            real = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, #name);                                  \
        return real(path, flags, mode);                                                                      \
    }

#define FULL_FOLDER_OPENAT(name)                                                                             \
    int name(int dir, const char* path, int flags, ...)                                                      \
    {                                                                                                        \
        static int (*real)(int, const char*, int, ...);                                                      \
        va_list args;                                                                                        \
        va_start(args, flags);                                                                               \
        const mode_t mode = mode_of(flags, args);                                                            \
        va_end(args);                                                                                        \
        if (makes_file_in_full_folder(path, flags))                                                          \
        {                                                                                                    \
            errno = ENOSPC;                                                                                  \
            return -1;                                                                                       \
        }                                                                                                    \
        if (!real)                                                                                           \
            real = (int (*)(int, const char*, int, ...))dlsym(RTLD_NEXT, #name);                             \
        return real(dir, path, flags, mode);                                                                 \
    }

FULL_FOLDER_OPEN(open)
FULL_FOLDER_OPEN(open64)
FULL_FOLDER_OPENAT(openat)
FULL_FOLDER_OPENAT(openat64)
