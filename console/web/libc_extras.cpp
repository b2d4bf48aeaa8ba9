// What Emscripten's C library declares but leaves out, and the game's file calls use.
//
// syncfs flushes the whole file system a descriptor lies on. The browser's files live in memory, and the
// page copies them to its database after each save (console/web/page/page.js), so there is nothing more
// to flush here; a descriptor that is not open is still an error, as on Linux.
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

extern "C" int syncfs(int fd) {
    if (fcntl(fd, F_GETFD) < 0) return -1;  // errno is EBADF
    return 0;
}
