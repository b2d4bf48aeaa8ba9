// What both programs do in the browser: play the game on the page at their tempo, and when it ends
// (saved, dead, stopped, or a run-time error) leave its last picture on the page until the player
// starts it again.
#pragma once

#include <emscripten.h>

#include "console/web/web_console.h"
#include "core/main_loop.h"

EM_JS(void, page_game_ended, (int code, const char* report), { Module.page.game_ended(code, UTF8ToString(report)); });
EM_ASYNC_JS(void, page_wait_for_restart, (), { await Module.page.wait_for_restart(); });

inline int play_in_browser(const TempoProfile& tempo) {
    for (;;) {
        ProgramExit end;
        {
            WebConsole console;
            end = run_game(console, tempo);
        }
        page_game_ended(end.code, end.report.c_str());
        page_wait_for_restart();
    }
}
