// Rock, paper, scissors: the choice screen, the revealed hands, whole games driven by keys at chosen times
// of day, and the end screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "actions/refusal_and_joy.h"
#include "actions/rock_paper_scissors.h"
#include "console/headless_console.h"
#include "screen_text.h"

namespace {

// Age 4 gives the large form. The same age goes to the game and to the reactions recorded for
// comparison; with two different ages the tones would not match.
constexpr std::int16_t age = 4;
// The numbers are what random_below(3) returns for the pet and also the player's key less '1', so
// both can index the outcome table.
constexpr int rock = 0, paper = 1, scissors = 2;

// The consoles here start at 10:00:00.00; the time of day at a virtual moment, and the draw a reseed
// then gives.
ClockReading reading_at(std::int64_t ms) {
    // Counts milliseconds from midnight, then splits them. For ms = 101230 that is 36101230, read
    // as 10:01:41 and 23 hundredths.
    std::int64_t t = 10LL * 3600000 + ms;
    return {static_cast<int>(t / 3600000 % 24), static_cast<int>(t / 60000 % 60), static_cast<int>(t / 1000 % 60),
            static_cast<int>(t / 10 % 100)};
}
// A new generator is reseeded for every call, so the answer is the first draw after a reseed and
// depends on ms and n alone. This is what lets the tests foretell the game's draws.
int draw_at(std::int64_t ms, int n) {
    RandomGenerator generator;
    generator.reseed(reading_at(ms));
    return generator.random_below(n);
}
// The first moment from `ms` on, in hundredths, at which a reseed gives the pet's throw `pet`.
std::int64_t moment_for(std::int64_t ms, int pet) {
    while (draw_at(ms, 3) != pet) ms += 10;
    // A moment that already fits comes back unchanged. The search moves in steps of 10 ms because
    // the reading holds nothing finer than hundredths, so a smaller step would only repeat the
    // same draw.
    return ms;
}

using Tones = std::vector<std::pair<int, std::int64_t>>;

// Start times are dropped, so a reaction heard alone from time 0 compares equal to the same one in
// the middle of a game.
Tones tones_of(const HeadlessConsole& console) {
    Tones tones;
    for (const ToneRecord& t : console.tones()) tones.emplace_back(t.hz, t.length_ms);
    return tones;
}
// What the pet's answers sound like, heard on a console of their own.
Tones tones_of(void (*reaction)(const Stage&, std::int16_t), const TempoProfile& tempo) {
    // The expected answers are taken from the real animations rather than written out here, so a
    // change to their tones reaches this test by itself.
    HeadlessConsole console;
    reaction(Stage{console, tempo}, age);
    return tones_of(console);
}
void append(Tones& to, const Tones& more) { to.insert(to.end(), more.begin(), more.end()); }

// The key is '1' to '3', while pet is counted from 0.
struct Turn {
    char key;
    int pet;
    std::string wrong_keys = {};  // typed before the throw
};

enum class End { key, ctrl_break };

// Scripts a whole game: turn i is thrown 100 s after turn i-1, its hands dismissed 30 s later, and the end
// screen is left 100 s after the last turn. Returns the virtual moments at which the pet throws.
std::vector<std::int64_t> script_game(HeadlessConsole& console, const std::vector<Turn>& turns, End end) {
    // Has to agree with the 10:00 that reading_at assumes, or the moments found would give other
    // throws in the game.
    console.set_time_of_day(10, 0, 0);
    std::vector<std::int64_t> throws;
    std::int64_t base = 0;
    for (const Turn& turn : turns) {
        // The pet's reaction starts once the hands are dismissed at 30 s and lasts 10.5 s at most,
        // in the slow tempo. It is over well before the next turn's keys at 100 s.
        base += 100000;
        // Every wrong key holds the game up for a beep of 300 ms, and the valid key typed after it
        // is read only when the beeps are over.
        std::int64_t beeps = 300 * static_cast<std::int64_t>(turn.wrong_keys.size());
        // Searches for the moment of the throw itself, then steps back by the beeps to find when
        // to type. With "x0" in the second turn the search starts at 200600, and the keys go in
        // 600 ms before the moment found.
        std::int64_t at = moment_for(base + beeps, turn.pet) - beeps;
        console.press_at(at, turn.wrong_keys + turn.key);
        console.press_at(at + 30000, "2");  // a digit, but it only dismisses the hands
        throws.push_back(at + beeps);
    }
    if (end == End::key)
        console.press_at(base + 100000, "e");
    else
        console.press_break_at(base + 100000);
    return throws;
}

// What is scripted and what must come of it; end_screen covers rows 1 to 11.
struct Game {
    const char* name;
    std::vector<Turn> turns;
    bool pet_wins_game;
    const char* end_screen;
};

TEST(RockPaperScissors, WholeGamesScoreFiveDecisiveTurnsAndEndWithACheerOrASulk) {
    // In the first game the player wins turns 1 and 3, turns 2 and 5 are draws, and the pet wins
    // 4, 6 and 7. Seven turns are needed for five decisive ones, and the score is 3 to 2. In the
    // second game no turn is drawn, so it ends after five.
    const Game games[] = {
        {"three-two to the pet, two draws",
         {{'1', scissors}, {'2', paper, "x0"}, {'3', paper}, {'1', paper}, {'1', rock}, {'2', scissors}, {'3', rock}},
         true,
         "\n\n\n\n\n"
         "   KIVI, PAPERI, SAKSET päättyi:\n"
         "\n"
         "   Tok: 3 Pistettä!\n"
         "\n"
         "   Sinä 2 Pistettä!\n"
         "\n"},
        {"five straight to the player",
         {{'1', scissors}, {'2', rock}, {'3', paper}, {'2', rock}, {'1', scissors}},
         false,
         "\n\n\n\n\n"
         "   KIVI, PAPERI, SAKSET päättyi:\n"
         "\n"
         "   Tok: 0 Pistettä!\n"
         "\n"
         "   Sinä 5 Pistettä!\n"
         "\n"},
    };
    // outcome[player][pet]: +1 the pet wins, -1 the player wins, 0 a draw.
    const int pet_gain[3][3] = {{0, 1, -1}, {-1, 0, 1}, {1, -1, 0}};

    for (const Game& game : games) {
        // The throws are fixed by the times of the keys, so one script gives the same game in both
        // tempos; just the tones and pauses differ.
        for (const TempoProfile* tempo : {&profiles::standard, &profiles::slow}) {
            const Tones joy = tones_of(rejoice, *tempo);
            const Tones sulk = tones_of(refuse, *tempo);
            HeadlessConsole console;
            std::vector<std::int64_t> throws = script_game(console, game.turns, End::key);
            rock_paper_scissors(Stage{console, *tempo}, age);

            Tones expected;
            std::vector<std::int64_t> reveal_tones;
            for (std::size_t i = 0; i < game.turns.size(); ++i) {
                const Turn& turn = game.turns[i];
                for (std::size_t k = 0; k < turn.wrong_keys.size(); ++k) expected.emplace_back(888, 300);
                expected.emplace_back(160, tempo->care.rps_reveal_tone_ms);
                // A draw counts 0 and so falls on the side of joy: the pet sulks only when it has
                // lost the turn.
                append(expected, pet_gain[turn.key - '1'][turn.pet] < 0 ? sulk : joy);
                // The tone starts when the tempo's reveal pause has passed, counted from the throw
                // and not from the typing of the keys, which the beeps may precede.
                reveal_tones.push_back(throws[i] + tempo->care.rps_reveal_pause_ms);
            }
            append(expected, game.pet_wins_game ? joy : sulk);
            EXPECT_EQ(tones_of(console), expected) << game.name << " " << tempo->name;

            std::vector<std::int64_t> reveal_starts;
            // 160 Hz marks the reveal alone: the reactions here use 150 and 300, and the wrong-key
            // beep 888.
            for (const ToneRecord& t : console.tones())
                if (t.hz == 160) reveal_starts.push_back(t.start_ms);
            EXPECT_EQ(reveal_starts, reveal_tones) << game.name << " " << tempo->name;
            // The dismissing digits and the final key must all have been taken, none left over for
            // a later screen.
            EXPECT_EQ(console.keys_waiting(), 0u);
        }

        // The same game stopped by Ctrl+Break on the end screen, to read it.
        HeadlessConsole console;
        script_game(console, game.turns, End::ctrl_break);
        // Ctrl+Break leaves by an exception, so the screen stays as it was at that moment and can
        // be compared.
        EXPECT_THROW(rock_paper_scissors(Stage{console, profiles::standard}, age), ProgramExit);
        EXPECT_EQ(screen_rows(console.screen(), 1, 11), game.end_screen) << game.name;
        EXPECT_EQ(console.screen().mode(), 1);
        EXPECT_EQ(console.cell(4, 8), (Cell{'T', 7, 4, false}));
    }
}

TEST(RockPaperScissors, TheChoiceScreenStaysUntilADigitFromOneToThree) {
    HeadlessConsole console;
    // The length is given because the text contains a zero byte, at which a plain C string would
    // end.
    console.press(std::string_view("x0\0;4", 5));  // a letter, 0, an extended key, 4: each byte beeps
    // The script runs dry while the game still asks for a choice, which shows that none of the
    // five bytes was accepted as a throw.
    EXPECT_THROW(rock_paper_scissors(Stage{console, profiles::standard}, age), OutOfInput);
    // The beeps follow one another without a gap, each starting when the 300 ms of the one before
    // are over.
    EXPECT_EQ(console.tones(), (std::vector<ToneRecord>{{0, 888, 300}, {300, 888, 300}, {600, 888, 300},
                                                        {900, 888, 300}, {1200, 888, 300}}));
    EXPECT_EQ(console.screen().mode(), 3);
    EXPECT_EQ(screen_rows(console.screen(), 1, 25),
              "\n\n\n"
              "          ▄██                   ▀▀▀▀▀▀█               ▀▀▀▀▀▀█\n"
              "            █                         █                     █\n"
              "            █                    ▄▀▀▀▀▀                 ▀▀▀▀█\n"
              "            █                    █                          █\n"
              "            ▀                    ▀▀▀▀▀▀▀              ▀▀▀▀▀▀▀\n"
              "\n"
              "                                ███ ███ ███         ███      ██\n"
              "                                ███ ███ ███ ██       ███    ███\n"
              "                            ██  ███ ███ ███ ██       ███    ███\n"
              "          ███████████       ███ ███ ███ ███ ██        ███  ███\n"
              "       ████████████████     ███ ███ ███ ███ ██        ███  ███\n"
              "      ██████████████████    ███████ ███ ██████       ████ ███ █████\n"
              "      ██████████████████    ██████████████████      ███████████████\n"
              "       ████████████████      ████████████████      █████████████████\n"
              "       ████████████████      ████████████████      ████████████████\n"
              "        ██████████████        ██████████████        ██████████████\n"
              "         ████████████          ████████████          ████████████\n"
              "         ████████████          ████████████          ████████████\n"
              "\n\n\n\n");
    // 0xDC and 0xDB are ▄ and █ in code page 437: the first cell belongs to the digit 1, the
    // second to the hand below it.
    EXPECT_EQ(console.cell(11, 4), (Cell{0xDC, 0, 5, false}));
    EXPECT_EQ(console.cell(11, 13), (Cell{0xDB, 14, 5, false}));
    EXPECT_EQ(console.cell(80, 25).background, 5);
}

TEST(RockPaperScissors, RevealsBothHandsOnABackgroundDrawnFromTheSameClock) {
    // Indexed by a draw from 0 to 4; a draw of 1, for example, gives background 4.
    const int background_of[5] = {1, 4, 3, 2, 5};
    // Throws at many moments: the pet's hand and the background both follow from one reseed.
    for (std::int64_t at = 1000; at < 3000; at += 70) {
        for (const TempoProfile* tempo : {&profiles::standard, &profiles::slow}) {
            HeadlessConsole console;
            console.set_time_of_day(10, 0, 0);
            console.press_at(at, "3");
            EXPECT_THROW(rock_paper_scissors(Stage{console, *tempo}, age), OutOfInput);  // nobody dismisses it
            // Time from the throw until the game asks for a key that never comes. The standard
            // tempo is the longer one here.
            EXPECT_EQ(console.now_ms() - at, tempo == &profiles::standard ? 5150 : 2400);
            int background = background_of[draw_at(at, 5)];
            EXPECT_EQ(console.cell(1, 12).background, background) << at;
            // One row of the pet's hand is enough to tell which throw it is: row 8 for rock, row
            // 10 for paper and scissors.
            const char* pet_tip[3] = {"   █████ █████", "   ██   █", "  ██         █"};
            int pet = draw_at(at, 3);
            // substr counts bytes, not columns. Cutting at 29 works because the columns before it
            // are blank and take one byte each.
            std::string tip = console.row(pet == rock ? 8 : 10).substr(29);
            // Trims the blanks on the right. Were the row all blank, find_last_not_of would give
            // npos, and adding 1 wraps it to 0, leaving an empty string that fails the comparison
            // cleanly.
            EXPECT_EQ(tip.substr(0, tip.find_last_not_of(' ') + 1), pet_tip[pet]) << at;
        }
    }

    HeadlessConsole console;
    console.set_time_of_day(10, 0, 0);
    // Fixes the pet's throw as paper, so that the whole picture can be written out: the pet's hand
    // reaches down from row 1, the player's scissors rise from the bottom.
    std::int64_t at = moment_for(1000, paper);
    console.press_at(at, "3");
    EXPECT_THROW(rock_paper_scissors(Stage{console, profiles::standard}, age), OutOfInput);
    EXPECT_EQ(screen_rows(console.screen(), 1, 25),
              "                                 ██████\n"
              "                                 ██████\n"
              "                                 ██████\n"
              "                               ██████████\n"
              "                               ███████████\n"
              "                               ████ ███ ███\n"
              "                              ████ ███   █\n"
              "                              ████  ███\n"
              "                                ██   ██\n"
              "                                ██   █\n"
              "\n\n\n"
              "                              ███      ██\n"
              "                               ███    ███\n"
              "                               ███    ███\n"
              "                                ███  ███\n"
              "                                ███  ███\n"
              "                               ████ ███ ██████\n"
              "                              █████████████████\n"
              "                               ███████████████\n"
              "                               ███████████████\n"
              "                                █████████████\n"
              "                                 ███████████\n"
              "                                 ███████████\n");
    // The two hands differ in colour: 6 for the pet's, 14 for the player's.
    EXPECT_EQ(console.cell(34, 1).foreground, 6);
    EXPECT_EQ(console.cell(31, 14).foreground, 14);
    EXPECT_EQ(console.cell(34, 25).foreground, 14);  // the bottom row, written without scrolling
}

}  // namespace
