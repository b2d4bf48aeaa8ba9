// Rock, paper, scissors against the pet: the choice screen, both hands, the outcome of a turn, five turns
// with a winner, and the end screen with the scores.
#include "actions/rock_paper_scissors.h"

#include <string>

#include "actions/refusal_and_joy.h"
#include "console/cp437.h"
#include "console/frame.h"
#include "core/read_choice.h"

namespace {

// The order counts: 0, 1 and 2 are rock, paper and scissors in the rows and columns of outcome_of
// and in the two tables of hands, so a change of order here has to be made in all of them.
enum Throw { rock, paper, scissors };
enum class Outcome { pet_wins, player_wins, draw };

// outcome_of[player][pet]: rock beats scissors, scissors beat paper, paper beats rock.
constexpr Outcome outcome_of[3][3] = {
    {Outcome::draw, Outcome::pet_wins, Outcome::player_wins},
    {Outcome::player_wins, Outcome::draw, Outcome::pet_wins},
    {Outcome::pet_wins, Outcome::player_wins, Outcome::draw},
};

// The reveal background, by a draw of 0 to 4.
constexpr int reveal_background[5] = {1, 4, 3, 2, 5};

// The initialiser gives column, top row, colour, then the rows. The big digits 1, 2 and 3 stand
// above the fist, the open hand and the two fingers of choice_hands, and they are the keys that
// read_choice is asked to accept.
const Frame choice_labels{1, 4, 0, {
    "          ▄██                   ▀▀▀▀▀▀█               ▀▀▀▀▀▀█ "_cp,
    "            █                         █                     █ "_cp,
    "            █                    ▄▀▀▀▀▀                 ▀▀▀▀█ "_cp,
    "            █                    █                          █ "_cp,
    "            ▀                    ▀▀▀▀▀▀▀              ▀▀▀▀▀▀▀ "_cp,
}};

// Twelve rows from row 10 end at row 21, clear of the labels on rows 4 to 8 and of the bottom
// line, so draw_frame can be used here where the player's throw needs draw_hand.
const Frame choice_hands{1, 10, 14, {
    "                                ███ ███ ███         ███      ██  "_cp,
    "                                ███ ███ ███ ██       ███    ███  "_cp,
    "                            ██  ███ ███ ███ ██       ███    ███   "_cp,
    "          ███████████       ███ ███ ███ ███ ██        ███  ███  "_cp,
    "       ████████████████     ███ ███ ███ ███ ██        ███  ███  "_cp,
    "      ██████████████████    ███████ ███ ██████       ████ ███ █████ "_cp,
    "      ██████████████████    ██████████████████      ███████████████ "_cp,
    "       ████████████████      ████████████████      █████████████████ "_cp,
    "       ████████████████      ████████████████      ████████████████  "_cp,
    "        ██████████████        ██████████████        ██████████████"_cp,
    "         ████████████          ████████████          ████████████ "_cp,
    "         ████████████          ████████████          ████████████ "_cp,
}};

// The player's hand comes from below, fingers up; its last row is the bottom row of the screen.
const Frame player_throws[3] = {
    {30, 14, 14, {
        no_row,
        no_row,
        no_row,
        "     ███████████    "_cp,
        "  ████████████████  "_cp,
        " ██████████████████ "_cp,
        " ██████████████████ "_cp,
        "  ████████████████  "_cp,
        "  ████████████████  "_cp,
        "   ██████████████   "_cp,
        "    ████████████    "_cp,
        "    ████████████    "_cp,
    }},
    {30, 14, 14, {
        "     ███ ███ ███    "_cp,
        "     ███ ███ ███ ██ "_cp,
        " ██  ███ ███ ███ ██ "_cp,
        " ███ ███ ███ ███ ██ "_cp,
        " ███ ███ ███ ███ ██ "_cp,
        " ███████ ███ ██████ "_cp,
        " ██████████████████ "_cp,
        "  ████████████████  "_cp,
        "  ████████████████  "_cp,
        "   ██████████████  "_cp,
        "    ████████████   "_cp,
        "    ████████████   "_cp,
    }},
    {30, 14, 14, {
        " ███      ██       "_cp,
        "  ███    ███       "_cp,
        "  ███    ███       "_cp,
        "   ███  ███        "_cp,
        "   ███  ███        "_cp,
        "  ████ ███ ██████  "_cp,
        " █████████████████ "_cp,
        "  ███████████████  "_cp,
        "  ███████████████  "_cp,
        "   █████████████   "_cp,
        "    ███████████    "_cp,
        "    ███████████    "_cp,
    }},
};

// The pet's hand comes from above, fingers down.
const Frame pet_throws[3] = {
    {30, 1, 6, {
        "     ██████     "_cp,
        "     ██████     "_cp,
        "     ██████     "_cp,
        "   ██████████   "_cp,
        "  ████████████  "_cp,
        " ██████████████ "_cp,
        "  ██████ ██████ "_cp,
        "   █████ █████  "_cp,
    }},
    {30, 1, 6, {
        "    ██████     "_cp,
        "    ██████     "_cp,
        "    ██████     "_cp,
        "  ██████████   "_cp,
        "  ███████████  "_cp,
        "  ████ ███ ███ "_cp,
        " ████ ███   █  "_cp,
        " ████  ███     "_cp,
        "   ██   ██     "_cp,
        "   ██   █     "_cp,
    }},
    {30, 1, 6, {
        "    ██████     "_cp,
        "    ██████     "_cp,
        "    ██████     "_cp,
        "  ██████████   "_cp,
        "  ███████████  "_cp,
        "  ████ █████   "_cp,
        "   ████ ███    "_cp,
        "  ████    ███  "_cp,
        "   ██       ██ "_cp,
        "  ██         █ "_cp,
    }},
};

// Like draw_frame, but a row on the bottom line gets no line end, so the screen does not scroll.
void draw_hand(Console& console, const Frame& hand) {
    console.text_color(hand.colour);
    for (std::size_t i = 0; i < hand.rows.size(); ++i) {
        // A row with null data is skipped without being written, but it still counts in i. The
        // fist has three of them, so its first visible row lands on 14 + 3 = 17 and its wrist ends
        // level with the other throws.
        if (hand.rows[i].data() == nullptr) continue;
        int row = hand.top_row + static_cast<int>(i);
        console.goto_xy(hand.column, row);
        console.write_text(hand.rows[i]);
        // For a twelve-row hand starting at row 14 the last row is 14 + 11 = 25, the bottom line.
        // A line end there would scroll the picture up by one row.
        if (row < TextScreen::rows) console.write_line();
    }
}

// Leaves the labels and hands on a fresh screen and reads no key; the caller does that. The
// background is set before clearing so that the cleared screen takes its colour.
void show_choice_screen(Console& console) {
    console.text_mode(3);
    console.text_background(5);
    console.clear_screen();
    draw_frame(console, choice_labels);
    draw_frame(console, choice_hands);
}

// Writes the final scores below five blank lines, each text line followed by an empty one. It
// returns at once, so the caller has to keep the screen up until a key comes.
void show_end_screen(Console& console, std::int16_t pet_score, std::int16_t player_score) {
    console.text_mode(1);  // and with it the start-up text colour
    console.text_background(4);
    console.clear_screen();
    for (int i = 0; i < 5; ++i) console.write_line();
    const std::string lines[] = {
        std::string("   KIVI, PAPERI, SAKSET päättyi:"_cp),
        std::string("   Tok: "_cp) + std::to_string(pet_score) + std::string(" Pistettä!"_cp),
        std::string("   Sinä "_cp) + std::to_string(player_score) + std::string(" Pistettä!"_cp),
    };
    for (const std::string& line : lines) {
        console.write_text(line);
        console.write_line();
        console.write_line();
    }
}

}  // namespace

// Plays turns until five have a winner, then shows the scores and lets the pet react to the final
// result. Each turn runs from choice screen to reveal to the pet's reaction, and the scores live
// only in this call.
void rock_paper_scissors(const Stage& stage, std::int16_t age) {
    Console& console = stage.console;
    const CareTempo& tempo = stage.tempo.care;
    std::int16_t pet_score = 0;
    std::int16_t player_score = 0;
    std::int16_t decisive_turns = 0;

    do {
        // The turn is counted before its outcome is known, and a draw takes the count back. Five
        // decisive turns with two draws among them therefore take seven passes.
        ++decisive_turns;
        show_choice_screen(console);
        // The keys 1 to 3 become the indexes 0 to 2, which outcome_of and player_throws rely on.
        int player = read_choice(stage, 1, 3) - 1;
        console.reseed();
        int pet = console.random_below(3);
        console.reseed();
        // The bound of 5 must match the length of reveal_background, as the 3 above must match the
        // number of throws.
        console.text_background(reveal_background[console.random_below(5)]);
        console.clear_screen();

        // The cleared screen stays empty through the pause, the tone and the second pause, so both
        // hands appear together only after the sound.
        console.delay_ms(tempo.rps_reveal_pause_ms);
        stage.beep(160, tempo.rps_reveal_tone_ms);
        console.delay_ms(tempo.rps_after_tone_ms);
        // Both hands start at column 30 but share no row: the player's takes rows 14 to 25 and the
        // pet's at most rows 1 to 10.
        draw_hand(console, player_throws[player]);
        draw_hand(console, pet_throws[pet]);
        console.read_key();  // whatever it is, it only dismisses the hands

        // The player's throw picks the row and the pet's the column. Rock against scissors is
        // outcome_of[0][2], player_wins, so the pet shakes its head and the player gets the point.
        switch (outcome_of[player][pet]) {
            case Outcome::pet_wins:
                rejoice(stage, age);
                ++pet_score;
                break;
            case Outcome::player_wins:
                refuse(stage, age);
                ++player_score;
                break;
            case Outcome::draw:
                rejoice(stage, age);  // a draw pleases the pet too, but does not count
                // A draw on what would be the fifth decisive turn brings the count from 5 back to
                // 4, so the loop goes on.
                --decisive_turns;
                break;
        }
    } while (decisive_turns != 5);

    show_end_screen(console, pet_score, player_score);
    while (!console.key_pressed()) console.delay_ms(tempo.rps_end_poll_ms);
    // Takes the key that ended the wait, so that it is not left for whatever reads the keyboard
    // next.
    console.read_key();

    // The two scores add up to five, so they cannot be equal and exactly one of these reactions
    // plays.
    if (pet_score > player_score) rejoice(stage, age);
    if (pet_score < player_score) refuse(stage, age);
}
