// A flood of keys typed into the real terminal console while an animation plays: the terminal's own input
// buffer holds only a few thousand bytes, so the console must take the keys in during the pauses and keep
// every one of them, in order, for the game's next reads.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include "actions/refusal_and_joy.h"
#include "console/terminal/terminal_console.h"
#include "profiles/tempo_profile.h"

namespace {

TEST(KeyFlood, TenThousandKeysTypedDuringAnAnimationAllWaitWhenItReturns) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    int master = -1, slave = -1;
    winsize size{25, 80, 0, 0};
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);

    constexpr int keys = 10000;
    auto key = [](int i) { return static_cast<char>('a' + i % 26); };
    std::string flood;
    for (int i = 0; i < keys; ++i) flood += key(i);

    std::atomic<bool> stop_reading{false};
    std::thread screen([&] {  // the terminal emulator's side: it takes in whatever the game draws
        char buffer[8192];
        while (!stop_reading) {
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, 10) > 0 && read(master, buffer, sizeof buffer) <= 0) break;
        }
    });
    {
        TerminalConsole console({slave, slave, false});
        std::atomic<bool> all_typed{false};
        std::thread keyboard([&] {  // the player, typing in bursts as fast as the terminal takes them
            for (std::size_t at = 0; at < flood.size();) {
                ssize_t n = write(master, flood.data() + at, std::min<std::size_t>(64, flood.size() - at));
                if (n <= 0) return;
                at += static_cast<std::size_t>(n);
            }
            all_typed = true;
        });

        refuse(Stage{console, profiles::standard}, 1);
        bool typed_during_animation = all_typed;
        keyboard.join();
        EXPECT_TRUE(typed_during_animation) << "the terminal stopped taking keys during the animation";

        std::string read_back;
        while (read_back.size() < flood.size() && console.key_pressed()) read_back += static_cast<char>(console.read_key());
        EXPECT_EQ(read_back.size(), flood.size());
        EXPECT_TRUE(read_back == flood) << "keys lost or out of order";
        EXPECT_FALSE(console.key_pressed());
    }
    stop_reading = true;
    screen.join();
    close(slave);
    close(master);
}

}  // namespace
