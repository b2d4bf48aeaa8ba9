// The plain system calls, each behind its test seam.
#include "core/file_calls.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {
// Turns the hook's answer into a failed call: 0 lets the real call go ahead, while any other
// value, say ENOSPC, lands in errno and the caller returns -1.
bool faulted(int err) {
    if (err == 0) return false;
    errno = err;
    return true;
}
}  // namespace

int FileCalls::open(const char* path, int flags, mode_t mode) {
    if (faulted(fault_before(FileCall::open))) return -1;
    // O_CLOEXEC is added to every open, so a descriptor is not inherited by a program started with
    // exec.
    return ::open(path, flags | O_CLOEXEC, mode);
}

int FileCalls::fstat(int fd, struct stat& status) {
    if (faulted(fault_before(FileCall::stat))) return -1;
    return ::fstat(fd, &status);
}

int FileCalls::lstat(const char* path, struct stat& status) {
    // Shares FileCall::stat with fstat, so a hook cannot tell the two apart by its argument.
    if (faulted(fault_before(FileCall::stat))) return -1;
    return ::lstat(path, &status);
}

ssize_t FileCalls::readlink(const char* path, char* buffer, std::size_t size) {
    if (faulted(fault_before(FileCall::read_link))) return -1;
    // The bytes come without a terminating null, and a count equal to `size` may mean a truncated
    // path; follow_links refuses that case.
    return ::readlink(path, buffer, size);
}

ssize_t FileCalls::read(int fd, void* buffer, std::size_t size) {
    if (faulted(fault_before(FileCall::read))) return -1;
    return ::read(fd, buffer, size);
}

ssize_t FileCalls::write(int fd, const void* data, std::size_t size) {
    if (faulted(fault_before(FileCall::write))) return -1;
    return ::write(fd, data, size);
}

int FileCalls::ftruncate(int fd) {
    if (faulted(fault_before(FileCall::truncate))) return -1;
    // Truncating does not move the file offset; rewrite_in_place calls this straight after
    // opening, so its writes still start at 0.
    return ::ftruncate(fd, 0);
}

int FileCalls::fsync(int fd) {
    if (faulted(fault_before(FileCall::sync))) return -1;
    return ::fsync(fd);
}

int FileCalls::syncfs(int fd) {
    if (faulted(fault_before(FileCall::sync))) return -1;
    return ::syncfs(fd);
}

int FileCalls::fchmod(int fd, mode_t mode) {
    if (faulted(fault_before(FileCall::chmod))) return -1;
    return ::fchmod(fd, mode);
}

int FileCalls::fchown(int fd, uid_t owner, gid_t group) {
    if (faulted(fault_before(FileCall::chown))) return -1;
    return ::fchown(fd, owner, group);
}

int FileCalls::close(int fd) {
    // Callers do not close the number again after a failure, so an injected fault must release the
    // descriptor too or it would leak.
    if (faulted(fault_before(FileCall::close))) {
        ::close(fd);  // the descriptor is gone either way, as with a real failed close
        return -1;
    }
    return ::close(fd);
}

int FileCalls::rename(const char* from, const char* to) {
    if (faulted(fault_before(FileCall::rename))) return -1;
    return ::rename(from, to);
}

int FileCalls::unlink(const char* path) {
    if (faulted(fault_before(FileCall::unlink))) return -1;
    return ::unlink(path);
}

FileCalls& system_file_calls() {
    // Built on the first call and shared by every caller.
    static FileCalls calls;  // stateless: it only forwards
    return calls;
}
