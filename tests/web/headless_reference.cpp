// What the headless console shows and sounds for the scenes the browser test plays, for that test and the
// web benchmark to compare the page with: a first start (the egg hatches), a key that opens the menu,
// 1 and 1 again for food, and 1 for the first dish. Prints one JSON object:
//   hatching_frames  the distinct pictures shown until the game first reads the clock (after the hatching)
//   hatching_tones   [hz, ms] of the tones meanwhile; hatching_ms the time from the first picture to then
//   menu, food_menu  the pictures shown while the game waits for the menu's key and the food menu's key
//   meal_tones       [hz, ms] from the dish's key to the next reading of the clock; meal_ms that time
// A picture is 2000 cells of 80 columns (40-column mode leaves columns 41-80 blank), 4 bytes each (glyph,
// foreground, background, blink), in hexadecimal: the web console hands the page the same bytes.
//   web_reference [standard|slow]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/headless_console.h"
#include "core/main_loop.h"

namespace {

std::string picture_of(const TextScreen& screen) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (int row = 1; row <= TextScreen::rows; ++row) {
        for (int column = 1; column <= TextScreen::max_columns; ++column) {
            const Cell& c = screen.cell(column, row);
            for (int byte : {int{c.glyph}, int{c.foreground}, int{c.background}, c.blink ? 1 : 0}) {
                hex += digits[byte >> 4];
                hex += digits[byte & 15];
            }
        }
    }
    return hex;
}

class RecordingConsole : public HeadlessConsole {
public:
    std::vector<std::string> frames;       // distinct, in the order shown
    std::vector<std::string> key_waits;    // the picture each time the game takes a key
    std::vector<std::int64_t> key_times;   // when it took it
    std::vector<std::size_t> clock_tones;  // how many tones had started at each reading of the clock
    std::vector<std::int64_t> clock_times;
    std::size_t hatching_frames = 0;       // the pictures shown before the first reading of the clock
    std::int64_t first_picture_ms = -1;

protected:
    void present() override {
        std::string picture = picture_of(screen());
        if (frames.empty() || frames.back() != picture) frames.push_back(picture);
        if (first_picture_ms < 0) first_picture_ms = now_ms();
    }
    std::uint8_t take_key() override {
        key_waits.push_back(picture_of(screen()));
        std::uint8_t key = HeadlessConsole::take_key();
        key_times.push_back(now_ms());
        return key;
    }
    ClockReading clock() override {
        if (clock_tones.empty()) hatching_frames = frames.size();
        clock_tones.push_back(tones().size());
        clock_times.push_back(now_ms());
        return HeadlessConsole::clock();
    }
};

std::string tones_json(const std::vector<ToneRecord>& tones, std::size_t from, std::size_t to) {
    std::string out = "[";
    for (std::size_t i = from; i < to && i < tones.size(); ++i) {
        if (out.size() > 1) out += ",";
        out += "[" + std::to_string(tones[i].hz) + "," + std::to_string(tones[i].length_ms) + "]";
    }
    return out + "]";
}

}  // namespace

int main(int argc, char** argv) {
    const TempoProfile& tempo = argc > 1 && std::string(argv[1]) == "slow" ? profiles::slow : profiles::standard;
    std::string dir = (std::filesystem::temp_directory_path() / "dinopet-reference-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr || chdir(dir.c_str()) != 0) return 1;
    std::ofstream("Live.dat", std::ios::binary) << "Ded\r\n";

    RecordingConsole console;
    console.set_idle_limit_ms(60 * 1000);
    console.press("k111");  // ends the idle screen; food chosen and confirmed in the menu; the first dish
    try {
        run_game(console, tempo);
    } catch (const OutOfInput&) {  // back at the idle screen, where no more keys come
    }
    std::filesystem::current_path("/");
    std::filesystem::remove_all(dir);
    if (console.key_waits.size() < 4 || console.clock_times.empty()) {
        std::fprintf(stderr, "web_reference: the game took %zu keys and read the clock %zu times\n",
                     console.key_waits.size(), console.clock_times.size());
        return 1;
    }

    // The dish's key is the fourth taken; the meal lasts until the clock is next read.
    std::int64_t dish_ms = console.key_times[3];
    std::size_t meal_end = 0;
    while (meal_end < console.clock_times.size() && console.clock_times[meal_end] < dish_ms) ++meal_end;
    if (meal_end == console.clock_times.size()) {
        std::fputs("web_reference: the game never read the clock after the meal\n", stderr);
        return 1;
    }
    std::size_t meal_first_tone = 0;
    while (meal_first_tone < console.tones().size() && console.tones()[meal_first_tone].start_ms < dish_ms)
        ++meal_first_tone;

    std::string out = "{\"hatching_frames\":[";
    for (std::size_t i = 0; i < console.hatching_frames; ++i)
        out += (i ? ",\"" : "\"") + console.frames[i] + "\"";
    out += "],\"hatching_tones\":" + tones_json(console.tones(), 0, console.clock_tones[0]);
    out += ",\"hatching_ms\":" + std::to_string(console.clock_times[0] - console.first_picture_ms);
    out += ",\"menu\":\"" + console.key_waits[1] + "\",\"food_menu\":\"" + console.key_waits[3] + "\"";
    out += ",\"meal_tones\":" + tones_json(console.tones(), meal_first_tone, console.clock_tones[meal_end]);
    out += ",\"meal_ms\":" + std::to_string(console.clock_times[meal_end] - dish_ms) + "}\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}
