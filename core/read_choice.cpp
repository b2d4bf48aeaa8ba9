/*
 * Maps keys to numbers, with non-digits counting as 0, so they are refused only while `lo` is
 * above 0.
 */
#include "core/read_choice.h"

int read_choice(const Stage& stage, int lo, int hi) {
    for (;;) {
        std::uint8_t key = stage.console.read_key();
        int value = key >= '0' && key <= '9' ? key - '0' : 0;
        if (value >= lo && value <= hi) return value;
        stage.beep(888, stage.tempo.core.wrong_key_tone_ms);
    }
}
