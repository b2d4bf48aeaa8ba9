/*
 * Turns a failed file operation's errno into an error number, and a number with a source position
 * into the report line.
 */
#include "console/run_time_error.h"

#include <cerrno>
#include <cstdio>
#include <string_view>

int io_error_for_errno(int err, IoDirection direction) {
    switch (err) {
    case ENOENT: return io_error::file_not_found;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return io_error::path_not_found;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
    case ETXTBSY: return io_error::access_denied;
    default: return direction == IoDirection::reading ? io_error::disk_read : io_error::disk_write;
    }
}

std::string run_time_error_report(int error, const std::source_location& where) {
    std::uint16_t segment = 0x1000;
    std::string_view file = where.file_name();
    // Without its directories, the file hashes the same wherever the source tree stands.
    if (auto slash = file.find_last_of('/'); slash != std::string_view::npos) file.remove_prefix(slash + 1);
    // Wraps at 16 bits: a file named "a" gives 0x1000 * 31 + 97, kept as F061.
    for (char c : file) segment = static_cast<std::uint16_t>(segment * 31u + static_cast<unsigned char>(c));
    char text[64];
    // %04X sets only a minimum width; the mask holds the line to four digits.
    std::snprintf(text, sizeof text, "Runtime error %03d at %04X:%04X.\r\n", error, segment,
                  static_cast<unsigned>(where.line() & 0xFFFF));
    return text;
}
