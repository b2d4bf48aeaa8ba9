// The screen model, code page 437, the random generator, the run-time error report and the headless console.
#include <gtest/gtest.h>

#include <cerrno>

#include "console/cp437.h"
#include "console/headless_console.h"
#include "console/run_time_error.h"
#include "console/text_screen.h"

namespace {

// Runs short scripts of calls against the screen, the byte conversion, the generator and the
// headless console, then compares the outcome with values worked out by hand. Tests share no
// state, but within one test the order of calls matters, because cursor, colours, queued keys and
// virtual time carry over from call to call. The end of the program arrives as a ProgramExit
// exception and a key read with nothing queued as OutOfInput, so a test can still inspect the
// console afterwards.
std::string repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

TEST(TextScreen, TextFillingTheLastColumnWrapsAndALineEndAddsAnEmptyRow) {
    struct Case {
        int mode;
        int width;
    };
    for (Case c : {Case{1, 40}, Case{3, 80}}) {
        TextScreen screen;
        screen.text_mode(c.mode);
        screen.goto_xy(1, 6);
        screen.write_text(repeat('x', c.width));
        EXPECT_EQ(screen.cursor_column(), 1) << c.mode;
        EXPECT_EQ(screen.cursor_row(), 7) << c.mode;
        // The full row has already moved the cursor to row 7, so this line end leaves row 7 empty
        // and goes on to row 8.
        screen.write_line();
        EXPECT_EQ(screen.cursor_row(), 8) << c.mode;
        // Three characters more than a row: row 8 fills up, "yyy" spills onto row 9 and the cursor
        // stops in column 4.
        screen.write_text(repeat('y', c.width + 3));
        EXPECT_EQ(screen.row_text(9), "yyy" + repeat(' ', c.width - 3)) << c.mode;
        EXPECT_EQ(screen.cursor_column(), 4) << c.mode;
    }
}

TEST(TextScreen, WritingTheBottomRightCellScrollsInTheCurrentColours) {
    TextScreen screen;
    screen.text_mode(3);
    screen.goto_xy(1, 1);
    screen.write_text("top");
    screen.goto_xy(1, 2);
    screen.write_text("second");
    // Set before the last cell is written, because the row that scrolls in takes the background
    // current at that moment.
    screen.text_background(1);
    screen.goto_xy(80, 25);
    // The wrap after column 80 of row 25 scrolls at once: "top" is lost, "second" moves from row 2
    // to row 1, and the Z ends up on row 24.
    screen.write_text("Z");
    EXPECT_EQ(screen.row_text(1).substr(0, 6), "second");
    EXPECT_EQ(screen.cell(80, 24).glyph, 'Z');
    EXPECT_EQ(screen.cell(1, 25).background, 1);
    EXPECT_EQ(screen.cursor_row(), 25);
    EXPECT_EQ(screen.cursor_column(), 1);
    screen.write_line();  // a line end on row 25 scrolls again
    EXPECT_EQ(screen.cell(80, 23).glyph, 'Z');
}

TEST(TextScreen, GotoOffTheScreenIsIgnored) {
    TextScreen screen;
    screen.text_mode(1);
    screen.goto_xy(5, 7);
    // Mode 1 has 40 columns and 25 rows, counted from 1. One bad coordinate drops the whole move:
    // with 17, 27 the column alone would fit, yet the cursor stays in column 5.
    for (auto [column, row] : {std::pair{17, 27}, {0, 3}, {41, 3}, {3, 0}, {3, 26}}) {
        screen.goto_xy(column, row);
        EXPECT_EQ(screen.cursor_column(), 5);
        EXPECT_EQ(screen.cursor_row(), 7);
    }
    screen.write_text("A");
    EXPECT_EQ(screen.cell(5, 7).glyph, 'A');
}

TEST(TextScreen, ModeSwitchRestoresStartupColoursAndBlinkSurvivesABackground) {
    TextScreen screen(Colours{14, 2, true});
    EXPECT_EQ(screen.colours(), (Colours{14, 2, false}));
    // 132 is 128 + 4: colour 4 with blink on. Setting the background afterwards must leave the
    // blink alone.
    screen.text_color(132);
    screen.text_background(1);
    EXPECT_EQ(screen.colours(), (Colours{4, 1, true}));
    screen.text_mode(1);
    screen.clear_screen();
    EXPECT_EQ(screen.colours(), (Colours{14, 2, false}));
    EXPECT_EQ(screen.cell(40, 25), (Cell{' ', 14, 2, false}));
    EXPECT_EQ(screen.columns(), 40);
}

TEST(TextScreen, OnlyFourBytesAreControlsAndEveryOtherShowsItsGlyph) {
    TextScreen screen;
    screen.goto_xy(10, 5);
    // From column 10, the backspace returns to column 11, so c replaces b, and the carriage return
    // puts d in column 1 of the same row. The literal is split because \x07c would be read as one
    // hex escape.
    EXPECT_EQ(screen.write_text("ab\b\x07" "c\rd"), 1);
    EXPECT_EQ(screen.cell(1, 5).glyph, 'd');
    EXPECT_EQ(screen.cell(11, 5).glyph, 'c');
    screen.goto_xy(1, 1);
    // 252 bytes are written from the top left: three rows of 80 and 12 more, which puts byte 255
    // at column 12 of row 4.
    for (int b = 0; b < 256; ++b) {
        if (b == 7 || b == 8 || b == 10 || b == 13) continue;
        screen.write_text(std::string(1, static_cast<char>(b)));
    }
    EXPECT_EQ(screen.cell(1, 1).glyph, 0);
    EXPECT_EQ(screen.cell(7, 1).glyph, 6);
    EXPECT_EQ(screen.cell(8, 1).glyph, 9);  // 7 and 8 were skipped
    EXPECT_EQ(screen.cell(12, 4).glyph, 255);
}

TEST(Cp437, LiteralsBecomeScreenBytesAndEveryByteHasAGlyph) {
    EXPECT_EQ("▓█▀▄░▒►◄▲▼▬│"_cp, "\xB2\xDB\xDF\xDC\xB0\xB1\x10\x11\x1E\x1F\x16\xB3");
    EXPECT_EQ("äöÄ"_cp, "\x84\x94\x8E");
    // The euro sign has no place in code page 437 and becomes a question mark.
    EXPECT_EQ(cp437::to_bytes("Kylvetä €"), "Kylvet\x84 ?");
    EXPECT_EQ(cp437::to_utf8("\x01\x13\x7F\xDB"), "☺‼⌂█");
    // The round trip through Unicode is checked for 1 to 254 without 32; nothing is asserted here
    // about 0, 32 and 255.
    for (int b = 1; b < 255; ++b) {
        if (b == 32) continue;
        EXPECT_EQ(cp437::byte_of(cp437::unicode_of(static_cast<std::uint8_t>(b))), b) << b;
    }
}

TEST(RandomGenerator, FollowsTheKnownSequence) {
    RandomGenerator rng;
    EXPECT_EQ(rng.random_below(26), 0);
    EXPECT_EQ(rng.seed(), 1u);
    // The step seed * 134775813 + 1 takes seed 1 to 134775814, and the scaled value 31.38 is cut
    // down to 31.
    EXPECT_EQ(rng.random_below(1000), 31);  // 134775814 / 2^32 * 1000
    EXPECT_EQ(rng.seed(), 134775814u);
    rng.reseed(ClockReading{13, 45, 30, 99});
    // Seconds and hundredths form the upper 16 bits, hours and minutes the lower 16.
    EXPECT_EQ(rng.seed(), ((30u * 256 + 99) << 16) + 13u * 256 + 45);
}

TEST(RandomGenerator, TwoReseedsInTheSameHundredthDrawAlike) {
    HeadlessConsole console;
    console.set_time_of_day(8, 15, 42, 37);
    console.reseed();
    int first = console.random_below(3);
    // No virtual time has passed since the first reseed, so this one reads the same clock and
    // restarts the same sequence.
    console.reseed();
    EXPECT_EQ(console.random_below(3), first);
}

TEST(RunTimeError, ReportsTheNumberAndALocationInUpperCaseHex) {
    std::string report = run_time_error_report(2, std::source_location::current());
    // Only the length is compared with the pattern, since the location digits depend on where the
    // call stands.
    ASSERT_EQ(report.size(), std::string("Runtime error 002 at XXXX:XXXX.\r\n").size());
    EXPECT_EQ(report.substr(0, 21), "Runtime error 002 at ");
    EXPECT_EQ(report.substr(report.size() - 3), ".\r\n");
    // The prefix takes 21 characters, so four digits fill positions 21 to 24 and the colon is at
    // 25. A lower-case digit would stop the search early.
    EXPECT_EQ(report.find_first_not_of("0123456789ABCDEF", 21), 25u);
    EXPECT_EQ(report[25], ':');
    EXPECT_EQ(report.find_first_not_of("0123456789ABCDEF", 26), 30u);
}

TEST(RunTimeError, ErrnoMapsToTheFileErrorNumbers) {
    struct Case {
        int err;
        IoDirection direction;
        int expected;
    };
    // EIO appears in both directions because the direction picks its number: 100 for reading, 101
    // for writing.
    for (Case c : {Case{ENOENT, IoDirection::reading, 2}, {ENOTDIR, IoDirection::reading, 3},
                   {EACCES, IoDirection::writing, 5}, {EISDIR, IoDirection::reading, 5},
                   {EROFS, IoDirection::writing, 5}, {EIO, IoDirection::reading, 100},
                   {ENOSPC, IoDirection::writing, 101}, {EIO, IoDirection::writing, 101}}) {
        EXPECT_EQ(io_error_for_errno(c.err, c.direction), c.expected) << c.err;
    }
}

TEST(HeadlessConsole, CheckIoEndsWithTheReportAndTheErrorAsExitCode) {
    HeadlessConsole console;
    console.set_io_status(0);
    // Status 0 must let the call return; an exception here is outside the try block and fails the
    // test.
    console.check_io();
    console.set_io_status(106);
    try {
        console.check_io();
        FAIL() << "check_io returned after a failure";
    } catch (const ProgramExit& end) {
        EXPECT_EQ(end.code, 106);
        EXPECT_EQ(end.report.substr(0, 21), "Runtime error 106 at ");
    }
}

TEST(HeadlessConsole, PausesCostVirtualTimeAndTheClockFollows) {
    HeadlessConsole console;
    console.set_time_of_day(23, 59, 59, 50);
    // 23:59:59.50 plus 0.70 s passes midnight and reads 0:00:00.20, while now_ms counts just the
    // 700 ms of delay.
    console.delay_ms(700);
    ClockReading t = console.read_clock();
    EXPECT_EQ(t.hours, 0);
    EXPECT_EQ(t.minutes, 0);
    EXPECT_EQ(t.seconds, 0);
    EXPECT_EQ(t.hundredths, 20);
    EXPECT_EQ(console.now_ms(), 700);
}

TEST(HeadlessConsole, KeysArriveWhenDueAndAnExtendedKeyIsTwoBytes) {
    HeadlessConsole console;
    console.press_at(1000, "a");
    EXPECT_FALSE(console.key_pressed());
    console.delay_ms(999);
    EXPECT_FALSE(console.key_pressed());
    console.delay_ms(1);
    EXPECT_TRUE(console.key_pressed());
    EXPECT_EQ(console.read_key(), 'a');
    // Times for press_at count from the console's start, not from now: the clock stands at 1000
    // and the read moves it to 5000.
    console.press_at(5000, "b");
    EXPECT_EQ(console.read_key(), 'b');  // waiting jumps the clock to the key
    EXPECT_EQ(console.now_ms(), 5000);
    console.press_extended(59);
    EXPECT_EQ(console.read_key(), 0);
    EXPECT_TRUE(console.key_pressed());
    EXPECT_EQ(console.read_key(), 59);
    EXPECT_THROW(console.read_key(), OutOfInput);
}

TEST(HeadlessConsole, TonesAreLoggedWithTheirLengthAndLowOnesIgnored) {
    HeadlessConsole console;
    console.tone(18);
    console.tone_off();
    console.tone(440);
    console.delay_ms(500);
    // This closes the 440 record at 500 ms and opens the next one there, without a tone_off
    // between them.
    console.tone(660);  // a new pitch while sounding
    console.delay_ms(100);
    console.tone_off();
    EXPECT_EQ(console.tones(), (std::vector<ToneRecord>{{0, 440, 500}, {500, 660, 100}}));
}

TEST(HeadlessConsole, CtrlBreakEmptiesTheQueueWritesCaretCAndEnds) {
    HeadlessConsole console;
    console.goto_xy(5, 3);
    console.press("xyz");
    console.press_break_at(200);
    console.delay_ms(100);
    console.write_text("ok");
    try {
        // The first delay stopped at 100, before the break was due. This one would run to 400, so
        // the break at 200 cuts it short and the write below is not reached.
        console.delay_ms(300);
        console.write_text("never");
        FAIL() << "the break did not end the program";
    } catch (const ProgramExit& end) {
        EXPECT_EQ(end.code, 255);
    }
    EXPECT_EQ(console.row(3).substr(4, 4), "ok^C");
    EXPECT_EQ(console.screen().cursor_row(), 4);
    EXPECT_EQ(console.keys_waiting(), 0u);
}

TEST(HeadlessConsole, ReadLineEchoesErasesAndEndsTheLine) {
    HeadlessConsole console;
    console.goto_xy(3, 10);
    console.text_color(14);
    // The backspace wipes the echoed b and c takes its place; the extended key that follows leaves
    // nothing on the screen.
    console.press("ab\bc");
    console.press_extended(72);
    console.press("\r");
    console.read_line();
    EXPECT_EQ(console.row(10).substr(0, 6), "  ac  ");
    EXPECT_EQ(console.cell(3, 10).foreground, 14);
    EXPECT_EQ(console.screen().cursor_column(), 1);
    EXPECT_EQ(console.screen().cursor_row(), 11);
    EXPECT_FALSE(console.cursor_visible());
}

}  // namespace
