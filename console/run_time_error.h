// How a failed file operation ends the program: an error number of the PC's file system, and the one-line
// report on standard output.
#pragma once

#include <cstdint>
#include <source_location>
#include <string>

namespace io_error {
inline constexpr int file_not_found = 2;
inline constexpr int path_not_found = 3;
inline constexpr int access_denied = 5;
inline constexpr int disk_read = 100;
inline constexpr int disk_write = 101;
inline constexpr int invalid_numeric_format = 106;
}  // namespace io_error

enum class IoDirection { reading, writing };

// The error number for a failed system call's errno.
int io_error_for_errno(int err, IoDirection direction);

// "Runtime error 002 at 1A2B:0040.\r\n". The location is derived from where the failed check stands in
// the source: a hash of the file name as segment, the line as offset.
std::string run_time_error_report(int error, const std::source_location& where);
