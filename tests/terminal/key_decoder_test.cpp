// Keys as the game reads them: bytes typed into a terminal go through ncurses (xterm-256color's own
// description of its keys) and the decoder, and come out as the PC's key bytes.
#include "console/terminal/key_decoder.h"

#include <curses.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Each test gets its own ncurses screen whose keyboard is a pipe: type() writes raw bytes into one
// end, ncurses reads them from the other, and the decoder turns what it gets from stdscr into key
// bytes. Drawing goes to a temporary file.
class TerminalKeys : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before newterm: ncurses goes by the locale when it assembles UTF-8 bytes into
        // one character.
        std::setlocale(LC_ALL, "C.UTF-8");
        ASSERT_EQ(pipe(pipe_), 0);
        out_ = std::tmpfile();
        in_ = fdopen(pipe_[0], "r");
        terminal_ = newterm("xterm-256color", out_, in_);
        set_term(terminal_);
        cbreak();
        noecho();
        keypad(stdscr, TRUE);
        // type() drains the pipe while its write end stays open, so a blocking read would wait
        // forever once the bytes run out.
        nodelay(stdscr, TRUE);
        // A lone Esc counts as a key only after this many milliseconds without a following byte.
        set_escdelay(25);
    }
    void TearDown() override {
        // endwin still writes to out_, so the streams are closed after it. Closing in_ also closes
        // pipe_[0], which leaves only the write end.
        endwin();
        delscreen(terminal_);
        std::fclose(out_);
        std::fclose(in_);
        close(pipe_[1]);
    }

    // Clears the queue after copying it, so each call returns only its own keys; other decoder
    // state carries over to the next call.
    std::vector<int> type(const std::string& bytes) {
        EXPECT_EQ(write(pipe_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        decoder_.read_from(stdscr);
        std::vector<int> keys(decoder_.keys().begin(), decoder_.keys().end());
        decoder_.keys().clear();
        return keys;
    }

    KeyDecoder decoder_;

private:
    int pipe_[2] = {-1, -1};
    std::FILE* out_ = nullptr;
    std::FILE* in_ = nullptr;
    SCREEN* terminal_ = nullptr;
};

struct KeyCase {
    const char* what;
    std::string typed;
    std::vector<int> keys;
};

}  // namespace

TEST_F(TerminalKeys, KeysBecomeThePcKeyBytes) {
    // A key without a character gives two entries, 0 and then its code: F1 is 0, 59. The literal
    // for Alt+1 is split because "\x1b1" would read as one longer hex escape.
    const KeyCase cases[] = {
        {"letters and digits", "aZ7 ", {'a', 'Z', '7', ' '}},
        {"Enter", "\r", {13}},
        {"Backspace sent as DEL", "\x7f", {8}},
        {"Backspace sent as ^H", "\b", {8}},
        {"Esc alone", "\x1b", {27}},
        {"Finnish letters in UTF-8", "äöÄ", {132, 148, 142}},
        {"F1", "\x1bOP", {0, 59}},
        {"F10", "\x1b[21~", {0, 68}},
        {"F11", "\x1b[23~", {0, 133}},
        {"F12", "\x1b[24~", {0, 134}},
        {"Shift+F1", "\x1b[1;2P", {0, 84}},
        {"cursor keys", "\x1bOA\x1bOB\x1bOD\x1bOC", {0, 72, 0, 80, 0, 75, 0, 77}},
        {"Home End PgUp PgDn", "\x1bOH\x1bOF\x1b[5~\x1b[6~", {0, 71, 0, 79, 0, 73, 0, 81}},
        {"Ins Del", "\x1b[2~\x1b[3~", {0, 82, 0, 83}},
        {"Ctrl+Up", "\x1b[1;5A", {0, 141}},
        {"Alt+Del", "\x1b[3;3~", {0, 163}},
        {"Alt+X", "\x1bx", {0, 45}},
        {"Alt+1", "\x1b" "1", {0, 120}},
        {"an unknown sequence is swallowed whole", "\x1b[99;7~a", {'a'}},
        {"an unknown final letter too", "\x1b[1;9Zb", {'b'}},
        {"a character with no PC glyph gives nothing", "\xe2\x82\xac", {}},
    };
    for (const KeyCase& c : cases) EXPECT_EQ(type(c.typed), c.keys) << c.what;
}

TEST_F(TerminalKeys, CtrlCTypedAsAByteIsTheBreak) {
    EXPECT_TRUE(type("\x03").empty());
    EXPECT_TRUE(decoder_.take_break());
    // Taking the break also clears it, so one Ctrl+C is reported once.
    EXPECT_FALSE(decoder_.take_break());
}

TEST_F(TerminalKeys, AFloodOfKeysLosesNone) {
    std::string flood;
    for (int i = 0; i < 5000; ++i) flood += static_cast<char>('a' + i % 26);
    std::vector<int> keys = type(flood + "\x1bOP");
    // 5000 letters plus the two entries of F1 make 5002, so index 5001 holds F1's code. A short
    // result stops here, before the indexing below.
    ASSERT_EQ(keys.size(), flood.size() + 2);
    EXPECT_EQ(keys[4999], 'a' + 4999 % 26);
    EXPECT_EQ(keys[5001], 59);
}

TEST_F(TerminalKeys, PastedTextIsDropped) {
    const KeyCase cases[] = {
        {"typed keys around a paste stay, in order", "ab\x1b[200~hello 99\x1b[201~cd", {'a', 'b', 'c', 'd'}},
        {"keys, Enter and escapes inside a paste go too", "\x1b[200~x\x1bOP\r\x1b[2~\x1b\x1b[201~1", {'1'}},
        {"a sequence that only starts like the paste is no paste", "\x1b[200;1~a\x1b[2001~b", {'a', 'b'}},
        {"an end marker alone is swallowed", "\x1b[201~c", {'c'}},
    };
    for (const KeyCase& c : cases) EXPECT_EQ(type(c.typed), c.keys) << c.what;
}

TEST_F(TerminalKeys, APasteArrivingInPiecesIsDroppedWhole) {
    EXPECT_EQ(type("q\x1b[200~first part"), std::vector<int>{'q'});
    // The end marker is cut after "20"; the next call supplies "1~", so both the paste and the
    // half-read marker must survive between reads.
    EXPECT_EQ(type("second part\x1b[20"), std::vector<int>{});
    EXPECT_EQ(type("1~z"), std::vector<int>{'z'});
}
