// Writes the fuzz target's seeds with the game's own save: a few pets as the game saves them, the two life
// words, and a dictionary of the save codes. Run from fuzz/: the files are committed.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "console/headless_console.h"
#include "core/save_files.h"

namespace {

// Values must fit 16 signed bits, as the casts would silently alter larger ones.
PetRecord pet(int age, int weight, int satiety, int happiness, int discipline, int cleanliness, int days) {
    PetRecord p;
    p.age = static_cast<std::int16_t>(age);
    p.weight = static_cast<std::int16_t>(weight);
    p.satiety = static_cast<std::int16_t>(satiety);
    p.happiness = static_cast<std::int16_t>(happiness);
    p.discipline = static_cast<std::int16_t>(discipline);
    p.cleanliness = static_cast<std::int16_t>(cleanliness);
    p.days = static_cast<std::int16_t>(days);
    return p;
}

// save_and_exit never returns; the ProgramExit caught here is how control comes back. The file is
// then read in binary to keep its CR LF intact, and before the next call replaces it.
std::string saved(const PetRecord& p) {
    HeadlessConsole console;
    Game game{console, profiles::standard};
    game.pet = p;
    try {
        save_and_exit(game);
    } catch (const ProgramExit&) {
    }
    std::ifstream in(pet_file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void put(const std::filesystem::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

}  // namespace

int main() {
    // Both targets are made absolute before the working directory changes, or they would resolve
    // inside the scratch directory.
    const auto seeds = std::filesystem::absolute("seeds");
    const auto dictionary = std::filesystem::absolute("save_file.dict");
    std::filesystem::create_directories(seeds);
    const auto scratch = std::filesystem::temp_directory_path() / "dinopet-seeds";
    std::filesystem::create_directories(scratch);
    std::filesystem::current_path(scratch);

    put(seeds / "hatchling", saved(pet(0, 5, 10, 10, 10, 10, 0)));
    put(seeds / "child", saved(pet(7, 85, 12, 9, 14, 6, 9)));
    put(seeds / "coming_of_age", saved(pet(18, 185, 15, 15, 15, 15, 15)));
    // Age and day stay within the ranges that have codes, while weight and satiety take the two
    // ends of a 16-bit integer.
    put(seeds / "wrapped_meters", saved(pet(3, 32767, -32768, -1, 0, 2, 3)));
    put(seeds / "life_live", "Live\r\n");
    put(seeds / "life_ded", "Ded\r\n");

    std::string words = "# The words of a save: its codes, filler lines and life words.\n";
    // Adds quotes but escapes nothing, so a word must arrive already in libFuzzer's dictionary
    // syntax, as the \x0d\x0a entry below does.
    auto word = [&](std::string_view w) { words += "\"" + std::string(w) + "\"\n"; };
    for (auto code : age_codes) word(code);
    for (auto code : day_codes) word(code);
    for (auto w : {first_filler, second_filler, std::string_view("Live"), std::string_view("Ded")}) word(w);
    // 32768 is one past the largest 16-bit value, next to both limits that still fit.
    for (auto w : {"\\x0d\\x0a", "\\x1a", "-", "+", "32767", "-32768", "32768"}) word(w);
    put(dictionary, words);

    // Step out of the scratch directory first, since some systems refuse to remove the current
    // one.
    std::filesystem::current_path(seeds);
    std::filesystem::remove_all(scratch);
    std::puts("seeds written");
}
