// The system calls behind the save files, gathered in one small class so that a test can make any one of
// them fail and show what a save cut off at that instant leaves behind. The game uses `system_file_calls`.
#pragma once

#include <cstddef>
#include <sys/stat.h>
#include <sys/types.h>

enum class FileCall { open, stat, read_link, read, write, truncate, sync, chmod, chown, close, rename, unlink };

class FileCalls {
public:
    virtual ~FileCalls() = default;

    // Each returns what the system call returns and leaves errno set on failure.
    int open(const char* path, int flags, mode_t mode = 0);
    int fstat(int fd, struct stat& status);
    int lstat(const char* path, struct stat& status);  // a symbolic link itself, not what it leads to
    ssize_t readlink(const char* path, char* buffer, std::size_t size);
    ssize_t read(int fd, void* buffer, std::size_t size);
    ssize_t write(int fd, const void* data, std::size_t size);
    int ftruncate(int fd);  // to length 0
    int fsync(int fd);
    int syncfs(int fd);  // the whole file system the descriptor lies on
    int fchmod(int fd, mode_t mode);
    int fchown(int fd, uid_t owner, gid_t group);
    int close(int fd);
    int rename(const char* from, const char* to);
    int unlink(const char* path);

protected:
    // Asked before every call: a non-zero errno makes the call fail with it instead of being made.
    virtual int fault_before(FileCall /*call*/) { return 0; }
};

FileCalls& system_file_calls();
