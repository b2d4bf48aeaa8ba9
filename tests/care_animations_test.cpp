// First aid, training and the bath: what they last in both tempos, the tones they sound, and their frames.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actions/care_animations.h"
#include "console/headless_console.h"
#include "screen_text.h"

namespace {

// Runs an animation until the virtual clock reaches `ms`, then stops it with Ctrl+Break, leaving the
// screen as it stood at that moment (and the "^C" of the break at the cursor).
void stop_at(HeadlessConsole& console, std::int64_t ms, const std::function<void()>& animation) {
    // The break has to be scheduled before the animation starts, since the call below does not
    // return until the animation ends or is broken off.
    console.press_break_at(ms);
    try {
        animation();
        // Reached only if the animation returned by itself. The failure does not stop the test, so
        // the caller's screen checks still run and report what was left.
        ADD_FAILURE() << "the animation ended before " << ms << " ms";
    } catch (const ProgramExit& exit) {
        // Code 255 marks the break; the pet's death leaves with code 0, so the two exits cannot be
        // confused.
        EXPECT_EQ(exit.code, 255);
    }
}

// One row per animation. All three share a signature, so a plain function pointer is enough, and
// the two lengths are totals in virtual milliseconds.
struct Timing {
    const char* name;
    void (*animation)(const Stage&);
    std::int64_t standard_ms;
    std::int64_t slow_ms;
};

TEST(CareAnimations, LastTheirPausesAndTonesAndLeaveKeysWaiting) {
    // The totals can be checked against the tone logs below. Training is three equal rounds, 3 x
    // 1500 ms or 3 x 7400 ms. The bath is five, 5 x 2850 ms or 5 x 7250 ms, of which the tune
    // takes 1050 or 1450 ms and the splashes and pauses the rest.
    const Timing timings[] = {
        {"first aid", first_aid_animation, 5000, 14400},
        {"training", training_animation, 4500, 22200},
        {"bath", bath_animation, 14250, 36250},
    };
    for (const Timing& t : timings) {
        for (const TempoProfile* tempo : {&profiles::standard, &profiles::slow}) {
            HeadlessConsole console;
            // A key is queued before the start to show that these animations neither stop for it
            // nor swallow it; it must still be there for whoever reads keys next.
            console.press("x");
            std::int64_t before = console.now_ms();
            t.animation(Stage{console, *tempo});
            // The expected length is chosen by the profile's address, and everything but the
            // standard one is held against the slow column. A third profile in the loop would need
            // a column of its own.
            EXPECT_EQ(console.now_ms() - before, tempo == &profiles::standard ? t.standard_ms : t.slow_ms)
                << t.name << " " << tempo->name;
            EXPECT_EQ(console.keys_waiting(), 1u) << t.name << " " << tempo->name;
        }
    }
}

TEST(FirstAidAnimation, RisesToTheBarInFortyColumnsWithOnePrick) {
    HeadlessConsole console;
    console.text_mode(1);
    first_aid_animation(Stage{console, profiles::standard});
    // A tone record holds start, pitch and length: one tone of 180 Hz, 1200 ms in, for 200 ms.
    EXPECT_EQ(console.tones(), (std::vector<ToneRecord>{{1200, 180, 200}}));
    EXPECT_EQ(console.screen().mode(), 1);
    // Twenty-five bare newlines mean that the animation clears its last frame. The text cannot
    // show colour, so the background of the cleared screen is read from a cell.
    EXPECT_EQ(screen_rows(console.screen(), 1, 25), std::string(25, '\n'));
    EXPECT_EQ(console.cell(1, 1).background, 1);

    HeadlessConsole slow;
    slow.text_mode(1);
    first_aid_animation(Stage{slow, profiles::slow});
    EXPECT_EQ(slow.tones(), (std::vector<ToneRecord>{{3500, 180, 400}}));
}

TEST(FirstAidAnimation, FramesShowTheSyringeBelowTheBarAndEmptied) {
    HeadlessConsole console;
    console.text_mode(1);
    Stage stage{console, profiles::standard};
    // 1200 ms is also when the prick starts to sound, so this is the picture standing at that
    // moment.
    stop_at(console, 1200, [&] { first_aid_animation(stage); });
    // The bar is on row 1 and row 2 is still empty; the needle fills rows 3 to 6, the barrel 7 to
    // 13 and the rod 15 to 20. Moving any part by one row breaks the comparison.
    EXPECT_EQ(screen_rows(console.screen(), 1, 21),
              "          ██▓▓▓▓▓▓▓▓▓▓▓▓▓██\n"
              "\n"
              "                  █\n"
              "                  █\n"
              "                  █\n"
              "                  █\n"
              "                █████\n"
              "                █████\n"
              "                █████\n"
              "                █████\n"
              "                █████\n"
              "                █████\n"
              "                █████\n"
              "             ███████████\n"
              "                 ███\n"
              "                 ███\n"
              "                 ███\n"
              "                 ███\n"
              "                 ███\n"
              "                 ███\n"
              "              █████████\n");
    // Cells are addressed by column, then row, both counted from 1. These colours separate
    // contents from empty barrel, which the text shows with the same block character.
    EXPECT_EQ(console.cell(11, 1).foreground, 6);
    EXPECT_EQ(console.cell(17, 12).foreground, 4);   // the contents
    EXPECT_EQ(console.cell(17, 13).foreground, 15);  // the barrel's empty end
    EXPECT_EQ(console.cell(1, 1).background, 1);

    // A broken-off animation cannot be resumed, so the later frame needs a second run from the
    // start on a console of its own.
    HeadlessConsole later;
    later.text_mode(1);
    Stage later_stage{later, profiles::standard};
    // This is 200 ms before the end at 5000, while the last frame is still up. The needle now
    // touches the bar, the barrel has risen two rows to 5 to 11, and the rod has shrunk from six
    // rows to one.
    stop_at(later, 4800, [&] { first_aid_animation(later_stage); });
    EXPECT_EQ(screen_rows(later.screen(), 1, 14),
              "          ██▓▓▓▓▓▓▓▓▓▓▓▓▓██\n"
              "                  █\n"
              "                  █\n"
              "                  █\n"
              "                █████\n"
              "                █████\n"
              "                █████\n"
              "                █████\n"
              "                █████\n"
              "                █████\n"
              "                █████\n"
              "             ███████████\n"
              "                 ███\n"
              "              █████████\n");
    EXPECT_EQ(later.cell(17, 5).foreground, 15);
    EXPECT_EQ(later.cell(28, 1).background, 1);  // the bar's trailing blank
}

TEST(TrainingAnimation, CriesOutshhThreeTimesAndLeavesThePressedHead) {
    HeadlessConsole console;
    training_animation(Stage{console, profiles::standard});
    // The cries start 1500 ms apart, the length of one round; the last round then runs on to 4500
    // ms.
    EXPECT_EQ(console.tones(), (std::vector<ToneRecord>{{500, 150, 200}, {2000, 150, 200}, {3500, 150, 200}}));
    EXPECT_EQ(console.screen().mode(), 3);
    // Unlike first aid, training does not clear the screen, so the finished frame can be read
    // after the call without a break.
    EXPECT_EQ(screen_rows(console.screen(), 4, 23),
              "\n"
              "         ▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲\n"
              "        ◄████████████████████                                     █████████████\n"
              "        ◄██████████████████████████████████████████████████████████████████████\n"
              "        ◄████████████████████                                     █████████████\n"
              "         ▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼\n"
              "       ██████████████████████\n"
              "      ███████████████████████████████\n"
              "     ██████████▓▓▓▓▓▓▓▓▓█████████████████████\n"
              "     ████████████   ██ ████████████████████████\n"
              "    ████████████████████████████████████████████████\n"
              "   ███████████████████████████████████████████████████\n"
              "   ███████████████████████████████████████████████████████\n"
              "    ███████████████████████████████████████████████████████\n"
              "     █████████████████████████████▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄     Outshh!!\n"
              "     ██████████████████████████████████████████████████\n"
              "      ████████████████████████████████████\n"
              "       ██████████████████████████\n"
              "        ██████████████████\n"
              "\n");
    EXPECT_EQ(console.cell(63, 18), (Cell{'O', 4, 0, false}));
    EXPECT_EQ(console.cell(10, 7).foreground, 8);
    EXPECT_EQ(console.cell(10, 10).foreground, 6);
    // The cry's colour stays selected when the animation returns, so a caller that wants another
    // must set it.
    EXPECT_EQ(console.screen().colours().foreground, 4);

    HeadlessConsole slow;
    training_animation(Stage{slow, profiles::slow});
    // In the slow tempo the rounds are 7400 ms apart and the tones last twice as long, at the same
    // pitch.
    EXPECT_EQ(slow.tones(), (std::vector<ToneRecord>{{3500, 150, 400}, {10900, 150, 400}, {18300, 150, 400}}));
}

TEST(TrainingAnimation, FirstShowsTheOpenMouthOnBlack) {
    HeadlessConsole console;
    Stage stage{console, profiles::standard};
    // The first cry starts at 500 ms, so the break catches the frame shown before it.
    stop_at(console, 500, [&] { training_animation(stage); });
    EXPECT_EQ(screen_rows(console.screen(), 5, 21),
              "\n"
              "         █████████████████\n"
              "       ████████████████████████\n"
              "      ███████████████████████████████\n"
              "      █████████▓▓▓▓▓▓▓▓▓█████████████████████\n"
              "      ███████████   ██ ████████████████████████\n"
              "      ██████████████████████████████████████████████\n"
              "      ████████████████████████████████████████████████\n"
              "      ██████████████████████████████████████████████████\n"
              "      ████████████████████████████████████▼▼▼▼▼▼▼▼█▼▼▼█\n"
              "      ███████████████████████████▼▼▼▼▼▼▼▼▼        ▼   ▼\n"
              "      ██████████████████████████▲▼▲▼▲▲▲▲▲▲▲▲███████████\n"
              "      ████████████████████████████████████████████████\n"
              "      ████████████████████████████████████\n"
              "       ██████████████████████████\n"
              "        ██████████████████\n"
              "        ██████████████████\n");
    // Glyphs are stored as code page 437 bytes, where 0xDB is the full block that the expected
    // text writes as a Unicode character.
    EXPECT_EQ(console.cell(10, 6), (Cell{0xDB, 6, 0, false}));
}

// The bath's tones, repetition by repetition: two splashes, then the tune played without a gap.
std::vector<ToneRecord> expected_bath_tones(const CareTempo& t) {
    // The opening three notes are played twice before the tune climbs on to 600. Only the pitches
    // are fixed here; the lengths come from the tempo.
    const int tune_hz[10] = {340, 360, 400, 340, 360, 400, 450, 500, 530, 600};
    std::vector<ToneRecord> tones;
    // Times count from zero, so the list matches only a console on which nothing has run before
    // the bath.
    std::int64_t now = 0;
    for (int dip = 0; dip < 5; ++dip) {
        tones.push_back({now, 180, t.bath_splash_tone_ms});
        // A tone holds up the animation for its whole length, so the next start is the tone plus
        // the pause after it.
        now += t.bath_splash_tone_ms + t.bath_back_ms;
        tones.push_back({now, 180, t.bath_splash_tone_ms});
        now += t.bath_splash_tone_ms + t.bath_tail_ms;
        for (int note = 0; note < 10; ++note) {
            tones.push_back({now, tune_hz[note], t.bath_tune_ms[static_cast<std::size_t>(note)]});
            // No pause is added between notes. With standard lengths of 100, 100, 150 and 50 ms
            // the first five notes start at 0, 100, 200, 350 and 400 ms from the tune's beginning.
            now += t.bath_tune_ms[static_cast<std::size_t>(note)];
        }
        now += t.bath_after_tune_ms;
    }
    return tones;
}

TEST(BathAnimation, PlaysTheRisingTuneFiveTimes) {
    // These lengths are written out because expected_bath_tones reads the same profile as the
    // animation: a changed profile would alter both sides alike and pass the first comparison.
    const std::vector<int> standard_notes{100, 100, 150, 50, 100, 250, 50, 100, 50, 100};
    const std::vector<int> slow_notes{100, 100, 250, 100, 100, 250, 100, 200, 100, 150};
    for (const TempoProfile* tempo : {&profiles::standard, &profiles::slow}) {
        HeadlessConsole console;
        bath_animation(Stage{console, *tempo});
        EXPECT_EQ(console.tones(), expected_bath_tones(tempo->care)) << tempo->name;
        // The tune's lengths, read back from the log of the last repetition.
        std::vector<int> notes;
        // Each of the five repetitions logs two splashes and ten notes, 60 tones in all, so the
        // last ten are exactly the final tune.
        for (auto it = console.tones().end() - 10; it != console.tones().end(); ++it)
            notes.push_back(static_cast<int>(it->length_ms));
        EXPECT_EQ(notes, tempo == &profiles::standard ? standard_notes : slow_notes) << tempo->name;
    }
}

TEST(BathAnimation, ShowsTheBackAboveTheRimAndEndsWithTheEmptyTub) {
    HeadlessConsole console;
    // Starting in mode 1 makes the check for mode 3 below meaningful: the bath has to switch the
    // screen itself.
    console.text_mode(1);
    Stage stage{console, profiles::standard};
    // 800 ms and, further down, 1400 ms both lie inside the first of the five repetitions, which
    // lasts 2850 ms in this tempo.
    stop_at(console, 800, [&] { bath_animation(stage); });
    EXPECT_EQ(console.screen().mode(), 3);
    // The back shows on rows 9 and 10, the rim is row 11, the tub's body rows 12 to 16 and its
    // feet row 17.
    EXPECT_EQ(screen_rows(console.screen(), 8, 17),
              "\n"
              "                            ████████████\n"
              "                           ███████████████\n"
              "                ▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓\n"
              "                 ████████████████████████████████████████████\n"
              "                 ████████████████████████████████████████████\n"
              "                 ████████████████████████████████████████████\n"
              "                 ████████████████████████████████████████████\n"
              "                 ████████████████████████████████████████████\n"
              "                  ██           ██            ██           ██\n");
    EXPECT_EQ(console.cell(30, 9), (Cell{0xDB, 6, 1, false}));
    EXPECT_EQ(console.cell(20, 12), (Cell{0xDB, 15, 1, false}));

    HeadlessConsole tail;
    Stage tail_stage{tail, profiles::standard};
    stop_at(tail, 1400, [&] { bath_animation(tail_stage); });
    // The rows above the rim now hold the tail on the left and a lower piece of the back on the
    // right; a leftover of the earlier back would show up here.
    EXPECT_EQ(screen_rows(tail.screen(), 7, 11),
              "\n"
              "                             █\n"
              "                            ██\n"
              "                           ██      ██████████\n"
              "                ▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓\n");

    HeadlessConsole whole;
    bath_animation(Stage{whole, profiles::standard});
    // After the last repetition nothing may remain above the rim, while the feet on row 17 prove
    // that the tub itself was left standing and the screen not simply cleared.
    EXPECT_EQ(screen_rows(whole.screen(), 1, 10), std::string(10, '\n'));
    EXPECT_EQ(screen_rows(whole.screen(), 17, 17), "                  ██           ██            ██           ██\n");
    EXPECT_EQ(whole.cell(1, 1).background, 1);
}

}  // namespace
