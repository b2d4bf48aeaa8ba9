// The system calls behind the save files, gathered in one small class so that a test can make any one of
// them fail and show what a save cut off at that instant leaves behind. The game uses `system_file_calls`.
#pragma once

#include <cstddef>
#include <sys/types.h>

enum class FileCall { open, stat, read, write, sync, close, rename, unlink };

class FileCalls {
public:
    virtual ~FileCalls() = default;

    // Each returns what the system call returns and leaves errno set on failure.
    int open(const char* path, int flags, mode_t mode = 0);
    int fstat_kind(int fd, mode_t& kind);  // kind: the S_IFMT bits
    ssize_t read(int fd, void* buffer, std::size_t size);
    ssize_t write(int fd, const void* data, std::size_t size);
    int fsync(int fd);
    int close(int fd);
    int rename(const char* from, const char* to);
    int unlink(const char* path);

protected:
    // Asked before every call: a non-zero errno makes the call fail with it instead of being made.
    virtual int fault_before(FileCall /*call*/) { return 0; }
};

FileCalls& system_file_calls();
