// What every animation is handed: the console to draw on and the tempo to draw at.
#pragma once

#include "console/console.h"
#include "profiles/tempo_profile.h"

struct Stage {
    Console& console;
    const TempoProfile& tempo;

    // A tone of `hz` for `ms`: the speaker's one way of saying something.
    void beep(int hz, int ms) const {
        console.tone(hz);
        console.delay_ms(ms);
        console.tone_off();
    }
};
