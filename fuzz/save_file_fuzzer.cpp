// The save-file loader under libFuzzer. Each input is laid down as Zorp.dat and as Live.dat in a private
// directory and read by the game's own reader: it must end in a pet or in error 106, never in a crash, a
// hang or a sanitizer report; and the pet it gives must save and load back as itself.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "console/headless_console.h"
#include "console/run_time_error.h"
#include "core/save_files.h"

namespace {

std::string private_directory;
int private_fd = -1;
int home_fd = -1;  // libFuzzer reads its corpus and writes what it finds relative to the first directory

void lay_down(const char* name, std::string_view bytes) {
    int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
    close(fd);
}

void remove_private_directory() { std::filesystem::remove_all(private_directory); }

// The pet in Zorp.dat, or the error code the loader ended with.
struct Load {
    PetRecord pet;
    int code = 0;
};

Load load() {
    HeadlessConsole console;
    Game game{console, profiles::standard};
    Load result;
    try {
        load_game(game);
    } catch (const ProgramExit& end) {
        result.code = end.code;
    }
    result.pet = game.pet;
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (std::filesystem::temp_directory_path() / "dinopet-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    private_directory = pattern;
    private_fd = open(pattern.c_str(), O_RDONLY | O_DIRECTORY);
    home_fd = open(".", O_RDONLY | O_DIRECTORY);
    if (private_fd < 0 || home_fd < 0) std::abort();
    std::atexit(remove_private_directory);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (fchdir(private_fd) != 0) std::abort();
    struct Home {
        ~Home() { (void)!fchdir(home_fd); }
    } home;

    lay_down(life_file, input);
    {
        HeadlessConsole console;
        try {
            (void)read_life_status(console);  // any bytes at all are a status, if not "Live"
        } catch (const ProgramExit&) {
            std::abort();
        }
    }

    lay_down(pet_file, input);
    Load first = load();
    if (first.code == io_error::invalid_numeric_format) return 0;
    if (first.code != 0) std::abort();
    lay_down(pet_file, pet_file_bytes(first.pet));
    Load again = load();
    if (again.code != 0 || !(again.pet == first.pet)) std::abort();
    return 0;
}
