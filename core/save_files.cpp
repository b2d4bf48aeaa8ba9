// The two save files: their codes and filler, the reader with its line and number rules, and the writer
// that replaces a file whole, or rewrites it where it stands when no file can be made beside it.
#include "core/save_files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>

#include "console/cp437.h"
#include "console/run_time_error.h"

// Ages 0-5 have 7-byte codes, 6-18 codes of 2 to 14 bytes; days 0-3 codes of 3 to 6 bytes, days 4-15
// codes of 8 to 19 bytes. No code holds CR, LF or byte 26.
const std::array<std::string_view, 19> age_codes = {
    "gesUwdZ", "pLBXVSX", "9Vy2yCX", "n7ABFai", "jj5wiLm", "t5ytm2y",  // 0-5
    "hh",                                                              // 6
    "65L",
    "MeUa",
    "bjrpL",
    "TrkCLg",  // 10
    "N5NF23w",
    "JDYV7zam",
    "osBXnCkDG",
    "cnDP3Y8Hky",
    "osCj8qZ8jYJ",  // 15
    "nZFsiRZnsM5u",
    "m4gB9Mddz7Uqu",
    "fajnVCEzZJvthD",  // 18
};

const std::array<std::string_view, 16> day_codes = {
    "AqQ", "hM4U", "5ZwUk", "GRpN77",  // 0-3
    "yAm6ohGf",                        // 4
    "gau4vWRxx",
    "EhKVEv6Vw9",
    "Ng4ySD6B7KU",
    "ob5QYEZhg8J8",
    "wiE5uAB8gbqtJ",
    "9oKUPHBWWXpvj5",  // 10
    "bELTzKDJKJTJHBv",
    "TGixNEfpknmz3GwS",
    "MmBwtMheoJ7nrHXKY",
    "rLbi5dqb2hrPcSz4hE",
    "Uegoaz7E7gxH9bTxErq",  // 15
};

const std::string_view first_filler = "Zorp-munasta kuoriutui Tok, pieni hirmulisko";
const std::string_view second_filler = "Valot pois klo 21 - ZORP vahtii!";

namespace {

constexpr int carriage_return = 13;
constexpr int line_feed = 10;
constexpr int end_of_file_mark = 26;
constexpr std::size_t longest_text_line = 255;

void report(Console& console, int error, const std::source_location& where) {
    console.set_io_status(error);
    console.check_io(where);
}

int error_for_errno(IoDirection direction) { return io_error_for_errno(errno, direction); }

// An open descriptor that is closed if the program ends before its own checked close.
class Descriptor {
public:
    Descriptor(FileCalls& calls, int fd) : calls_(calls), fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) calls_.close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    FileCalls& calls_;
    int fd_;
};

// Opens a save file for reading. Only a plain file will do: a directory or a device is refused as access
// denied, so that nothing can make the reader wait for ever.
int open_for_reading(Console& console, FileCalls& calls, const char* path) {
    int fd = calls.open(path, O_RDONLY | O_NONBLOCK);
    report(console, fd < 0 ? error_for_errno(IoDirection::reading) : 0, std::source_location::current());
    Descriptor guard(calls, fd);
    struct stat status {};
    int error = 0;
    if (calls.fstat(fd, status) < 0) error = error_for_errno(IoDirection::reading);
    else if (!S_ISREG(status.st_mode)) error = io_error::access_denied;
    report(console, error, std::source_location::current());
    return guard.release();
}

// A line ends at CR, CR LF or a lone LF: a save that went through a Unix line-end conversion (an editor,
// dos2unix, `echo Live > Live.dat`) still reads as its lines.
bool ends_line(int byte) { return byte == carriage_return || byte == line_feed; }

// What a text line read leaves of a line longer than its 255 characters.
enum class LineRest { skipped, left_unread };

// Reads a save file byte by byte in the PC's text-file manner: byte 26 ends the file.
class TextReader {
public:
    TextReader(Console& console, FileCalls& calls, int fd) : console_(console), calls_(calls), fd_(calls, fd) {}

    // The next byte, or -1 at the end of the file.
    int peek() {
        if (position_ == length_ && !ended_) fill();
        if (position_ == length_) return -1;
        auto byte = static_cast<unsigned char>(buffer_[position_]);
        if (byte == end_of_file_mark) {
            ended_ = true;
            length_ = position_;
            return -1;
        }
        return byte;
    }
    void advance() { ++position_; }

    // The bytes up to the next line end or the end of the file, at most 255 of them; then past the line
    // end. Where nothing after the line is read, its rest may stay unread: a file of gigabytes with no line
    // end then costs no more than its first 255 bytes.
    std::string read_text_line(LineRest rest = LineRest::skipped) {
        std::string line;
        for (int b = peek(); b >= 0 && !ends_line(b); b = peek()) {
            if (line.size() == longest_text_line && rest == LineRest::left_unread) return line;
            if (line.size() < longest_text_line) line.push_back(static_cast<char>(b));
            advance();
        }
        skip_line_end();
        return line;
    }

    // A decimal integer, past blanks and control characters; then past the rest of its line. The end of
    // the file before a number gives 0. A field that is not a 16-bit decimal integer is error 106.
    std::int16_t read_integer_line() {
        while (peek() >= 0 && peek() <= ' ') advance();
        std::int16_t value = 0;
        if (peek() >= 0) {
            // Digits with an optional sign, read as they come so that a field of any length costs nothing.
            bool negative = false, any_digit = false, valid = true;
            long magnitude = 0;
            for (int b = peek(), at = 0; b > ' '; b = peek(), ++at) {
                if (at == 0 && (b == '-' || b == '+')) negative = b == '-';
                else if (b >= '0' && b <= '9') {
                    any_digit = true;
                    magnitude = std::min(magnitude * 10 + (b - '0'), 100000L);
                } else valid = false;
                advance();
            }
            long number = negative ? -magnitude : magnitude;
            valid = valid && any_digit && number >= INT16_MIN && number <= INT16_MAX;
            report(console_, valid ? 0 : io_error::invalid_numeric_format, std::source_location::current());
            value = static_cast<std::int16_t>(number);
        }
        while (peek() >= 0 && !ends_line(peek())) advance();
        skip_line_end();
        return value;
    }

    void close() {
        int result = calls_.close(fd_.release());
        report(console_, result < 0 ? error_for_errno(IoDirection::reading) : 0, std::source_location::current());
    }

private:
    void skip_line_end() {
        if (peek() == carriage_return) advance();
        if (peek() == line_feed) advance();
    }

    void fill() {
        position_ = length_ = 0;
        ssize_t got;
        do {
            got = calls_.read(fd_.get(), buffer_, sizeof buffer_);
        } while (got < 0 && errno == EINTR);
        report(console_, got < 0 ? error_for_errno(IoDirection::reading) : 0, std::source_location::current());
        if (got == 0) ended_ = true;
        length_ = static_cast<std::size_t>(got);
    }

    Console& console_;
    FileCalls& calls_;
    Descriptor fd_;
    char buffer_[4096];
    std::size_t position_ = 0;
    std::size_t length_ = 0;
    bool ended_ = false;
};

// Writes all of `bytes`; false, with errno set, when the file takes no more.
bool write_all(FileCalls& calls, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t put = calls.write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put == 0) errno = ENOSPC;
        if (put <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

void check_write(Console& console, bool failed, const std::source_location& where = std::source_location::current()) {
    report(console, failed ? error_for_errno(IoDirection::writing) : 0, where);
}

// As check_write, for a step on the way to the temporary's rename: a failed one takes the temporary away.
void check_temporary(Console& console, FileCalls& calls, const std::string& temporary, bool failed,
                     const std::source_location& where = std::source_location::current()) {
    if (!failed) return report(console, 0, where);
    int error = error_for_errno(IoDirection::writing);
    calls.unlink(temporary.c_str());  // tidy up; the first failure is what gets reported
    report(console, error, where);
}

// The file a save writes: the save file itself, or the file its chain of symbolic links ends at. A player
// who keeps the pet elsewhere (a synced folder) and links it in keeps the link, and the pet reaches the
// file behind it.
struct Target {
    std::string path;
    bool exists = false;
    struct stat status {};
};

// 0, or the errno that stopped the way along the links.
int follow_links(FileCalls& calls, std::string path, Target& target) {
    for (int links = 0; links <= 40; ++links) {  // as many as the system itself follows
        target.path = path;
        if (calls.lstat(path.c_str(), target.status) < 0) return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(target.status.st_mode)) {
            target.exists = true;
            return 0;
        }
        char to[PATH_MAX];
        ssize_t length = calls.readlink(path.c_str(), to, sizeof to);
        if (length < 0) return errno;
        if (static_cast<std::size_t>(length) == sizeof to) return ENAMETOOLONG;
        // A relative link leads on from the directory the link stands in.
        std::string_view link(to, static_cast<std::size_t>(length));
        std::size_t slash = path.find_last_of('/');
        path = link.starts_with('/') || slash == std::string::npos ? std::string(link)
                                                                   : path.substr(0, slash + 1) + std::string(link);
    }
    return ELOOP;
}

std::string directory_of(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

// The directory holds the renamed entry only once it is flushed too. A file system that cannot flush a
// directory (EINVAL) has nothing to flush. A directory the player may write but not read (mode 333)
// cannot be opened for it; the whole file system it lies on is flushed instead, through the new file.
void flush_directory(Console& console, FileCalls& calls, const std::string& directory, int file_fd) {
    int fd = calls.open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return check_write(console, calls.syncfs(file_fd) < 0);
    Descriptor guard(calls, fd);
    check_write(console, calls.fsync(fd) < 0 && errno != EINVAL);
    check_write(console, calls.close(guard.release()) < 0);
}

// The new file gets the old one's mode, and its owner and group where the saver may give them: only root
// may give a file away, anyone may give it one of their own groups. Where that is not allowed the file
// is the saver's; the save is not refused for it.
void keep_mode_and_owner(Console& console, FileCalls& calls, const std::string& temporary, int fd,
                         const struct stat& old) {
    struct stat now {};
    check_temporary(console, calls, temporary, calls.fstat(fd, now) < 0);
    if (now.st_uid != old.st_uid || now.st_gid != old.st_gid) {
        if (calls.fchown(fd, old.st_uid, old.st_gid) < 0 && now.st_gid != old.st_gid)
            calls.fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    // After the owner: a change of owner clears the set-id bits.
    constexpr mode_t permissions = 07777;
    if ((now.st_mode & permissions) != (old.st_mode & permissions))
        check_temporary(console, calls, temporary, calls.fchmod(fd, old.st_mode & permissions) < 0);
}

// Where no new file can be made beside the player's (a directory they may not write, mode 555), the file
// is rewritten where it stands, as the save did before it was made crash-safe: cut off in the middle,
// this can leave the file cut short.
void rewrite_in_place(Console& console, FileCalls& calls, const std::string& path, std::string_view bytes) {
    int fd = calls.open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    check_write(console, fd < 0);
    Descriptor guard(calls, fd);
    check_write(console, calls.ftruncate(fd) < 0);
    check_write(console, !write_all(calls, fd, bytes));
    check_write(console, calls.fsync(fd) < 0);
    check_write(console, calls.close(guard.release()) < 0);
}

// Replaces the file `name` whole: the bytes go to a temporary beside it, are flushed to the disk, and the
// temporary is renamed over the old file. At no instant does the file hold part of the new bytes.
void replace_file(Console& console, FileCalls& calls, const char* name, std::string_view bytes) {
    Target target;
    int error = follow_links(calls, name, target);
    errno = error;
    check_write(console, error != 0);
    if (target.exists) {
        // Only a plain file the saver may write, as when the save wrote into the file itself: one the
        // player made read-only stays as it is.
        report(console, S_ISREG(target.status.st_mode) ? 0 : io_error::access_denied, std::source_location::current());
        int probe = calls.open(target.path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
        check_write(console, probe < 0);
        check_write(console, calls.close(probe) < 0);
    }

    // Always a file this save has just made: whatever stood at the name (a FIFO, the leftover of a save
    // that was killed) is taken away first, and cannot make the save wait or write into it.
    const std::string temporary = target.path + ".tmp";
    calls.unlink(temporary.c_str());
    int fd = calls.open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
    if (fd < 0 && target.exists && io_error_for_errno(errno, IoDirection::writing) == io_error::access_denied)
        return rewrite_in_place(console, calls, target.path, bytes);
    check_write(console, fd < 0);
    Descriptor guard(calls, fd);
    if (target.exists) keep_mode_and_owner(console, calls, temporary, fd, target.status);
    check_temporary(console, calls, temporary, !write_all(calls, fd, bytes));
    check_temporary(console, calls, temporary, calls.fsync(fd) < 0);
    check_temporary(console, calls, temporary, calls.rename(temporary.c_str(), target.path.c_str()) < 0);
    flush_directory(console, calls, directory_of(target.path), fd);
    check_write(console, calls.close(guard.release()) < 0);
}

std::string line(std::string_view text) { return std::string(text) + "\r\n"; }

template <std::size_t N>
std::string_view code_for(const std::array<std::string_view, N>& codes, std::int16_t value) {
    return value >= 0 && static_cast<std::size_t>(value) < N ? codes[static_cast<std::size_t>(value)]
                                                            : std::string_view{};
}

// The value whose code is `text`, or 0 when none is.
template <std::size_t N>
std::int16_t value_for(const std::array<std::string_view, N>& codes, std::string_view text) {
    for (std::size_t i = 0; i < N; ++i)
        if (codes[i] == text) return static_cast<std::int16_t>(i);
    return 0;
}

}  // namespace

std::string pet_file_bytes(const PetRecord& pet) {
    std::string bytes = line(code_for(age_codes, pet.age));
    for (std::int16_t number : {pet.weight, pet.satiety, pet.happiness, pet.discipline, pet.cleanliness})
        bytes += line(std::to_string(number));
    bytes += line(code_for(day_codes, pet.days));
    bytes += line(first_filler);
    bytes += line(second_filler);
    return bytes;
}

std::string read_life_status(Console& console, FileCalls& calls) {
    TextReader reader(console, calls, open_for_reading(console, calls, life_file));
    std::string status = reader.read_text_line(LineRest::left_unread);
    reader.close();
    return status;
}

void write_life_status(Console& console, std::string_view word, FileCalls& calls) {
    replace_file(console, calls, life_file, line(word));
}

void load_game(Game& game, FileCalls& calls) {
    Console& console = game.console();
    TextReader reader(console, calls, open_for_reading(console, calls, pet_file));
    std::string age_code = reader.read_text_line();
    std::int16_t weight = reader.read_integer_line();
    std::int16_t satiety = reader.read_integer_line();
    std::int16_t happiness = reader.read_integer_line();
    std::int16_t discipline = reader.read_integer_line();
    std::int16_t cleanliness = reader.read_integer_line();
    std::string day_code = reader.read_text_line();

    PetRecord& pet = game.pet;
    pet.age = value_for(age_codes, age_code);
    pet.days = value_for(day_codes, day_code);
    pet.weight = weight;
    pet.satiety = satiety;
    pet.happiness = happiness;
    pet.discipline = discipline;
    pet.cleanliness = cleanliness;
    reader.close();
}

void save_and_exit(Game& game, FileCalls& calls) {
    Console& console = game.console();
    // Zorp.dat first: a "Live" is only ever written in front of a whole pet. The screen changes between
    // the two files, so that a save that fails at its first file leaves the menu standing above the
    // report, as it always did.
    replace_file(console, calls, pet_file, pet_file_bytes(game.pet));
    console.text_mode(3);
    console.text_background(1);
    console.clear_screen();
    write_life_status(console, "Live", calls);
    console.write_text(" Tilanteesi on tallennettu"_cp);
    console.write_line();
    console.write_line();
    console.write_text(" Hyviä pelihetkiä"_cp);
    console.write_line();
    console.exit_program(0);
}
