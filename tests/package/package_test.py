#!/usr/bin/python3
"""The Debian package as a player gets it: lintian finds no error in it, and unpacked into a scratch
directory its dinopet-play, started in a pseudo-terminal with an empty home, hatches an egg, saves the pet
with 9 9, and on a second start loads that same pet instead of hatching a new one.

    tests/package/package_test.py DIR    (DIR holds the dinopet_<version>_<arch>.deb that make deb built)
"""

import glob
import os
import pty
import select
import struct
import subprocess
import sys
import tempfile
import time
import fcntl
import termios

import pyte

ROWS, COLUMNS = 30, 100
ROCKING_EGG = "▓█ █░█░ █▓"  # the egg's eyes as it rocks; only the hatching shows them
TOP, LEFT = (ROWS - 25) // 2, (COLUMNS - 80) // 2
PATIENCE = 60  # seconds; only keeps a broken game from hanging the test command


def fail(message):
    print(f"package test: {message}", file=sys.stderr)
    sys.exit(1)


class Game:
    """dinopet-play on a pseudo-terminal of its own, and the screen a terminal would show."""

    def __init__(self, command, home):
        self.screen = pyte.Screen(COLUMNS, ROWS)
        self.stream = pyte.ByteStream(self.screen)
        env = {"HOME": home, "PATH": "/usr/bin:/bin", "TERM": "xterm-256color", "LC_ALL": "C.UTF-8",
               "SDL_AUDIODRIVER": "dummy"}
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir("/")
            os.execve(command, [command], env)
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        self.saw_egg = False
        self.gone = False

    def text(self):
        return "\n".join(self.screen.display)

    def read(self, seconds=0.02):
        """Reads what the game wrote within `seconds`; False when it wrote nothing."""
        if self.gone or not select.select([self.fd], [], [], seconds)[0]:
            return False
        try:
            self.stream.feed(os.read(self.fd, 65536))
        except OSError:  # the game has ended and its terminal with it
            self.gone = True
            return False
        self.saw_egg = self.saw_egg or ROCKING_EGG in self.text()
        return True

    def until(self, done, what):
        give_up = time.monotonic() + PATIENCE
        while not done():
            if time.monotonic() > give_up:
                fail(f"{what} never came; the screen:\n{self.text()}")
            self.read()
            if self.gone and not done():
                fail(f"the game ended before {what}; the screen:\n{self.text()}")

    def type(self, keys):
        os.write(self.fd, keys.encode())

    def end(self):
        give_up = time.monotonic() + PATIENCE
        while True:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid == self.pid:
                break
            if time.monotonic() > give_up:
                os.kill(self.pid, 9)
                fail("the game did not end")
            self.read()
        while self.read(0.05):
            pass
        os.close(self.fd)
        return os.waitstatus_to_exitcode(status)


def wide(text):
    """Text as the 40-column screen shows it: every cell two terminal columns wide."""
    return "".join(c + " " for c in text)


def bar(game, row):
    """A meter's bar on the meters screen, in cells."""
    return game.screen.display[TOP + row - 1].count("▓") // 2


def main():
    if len(sys.argv) != 2:
        fail("usage: package_test.py DIR")
    debs = [d for d in glob.glob(os.path.join(sys.argv[1], "dinopet_*.deb"))]
    if len(debs) != 1:
        fail(f"expected one dinopet_*.deb in {sys.argv[1]}, found {debs}")
    deb = debs[0]

    lint = subprocess.run(["lintian", "--fail-on", "error", deb], capture_output=True, text=True)
    if lint.returncode != 0:
        fail(f"lintian finds errors in {deb}:\n{lint.stdout}{lint.stderr}")

    with tempfile.TemporaryDirectory(prefix="dinopet-package-") as scratch:
        root, home = os.path.join(scratch, "root"), os.path.join(scratch, "home")
        os.mkdir(home)
        subprocess.run(["dpkg", "-x", deb, root], check=True)
        command = os.path.join(root, "usr/games/dinopet-play")
        folder = os.path.join(home, ".local/share/dinopet")

        # A first start: the egg rocks and hatches, a key opens the menu, and 9 9 saves.
        game = Game(command, home)
        game.until(lambda: game.saw_egg, "the rocking egg")
        game.type("x")
        game.until(lambda: wide("TYRANNOSAURUS TOK") in game.text(), "the menu")
        game.type("99")
        game.until(lambda: "Tilanteesi on tallennettu" in game.text(), "the save message")
        if (code := game.end()) != 0:
            fail(f"the save ended with {code}")
        with open(os.path.join(folder, "Live.dat"), "rb") as f:
            if f.read() != b"Live\r\n":
                fail("Live.dat does not say Live after the save")
        with open(os.path.join(folder, "Zorp.dat"), "rb") as f:
            weight, satiety, happiness, discipline = (int(line) for line in f.read().split(b"\r\n")[1:5])

        # A second start: no egg, and the meters screen shows the saved pet. One tick runs before the key
        # is seen, and no meter's event fires on its first call.
        game = Game(command, home)
        game.type("x")
        game.until(lambda: wide("TYRANNOSAURUS TOK") in game.text(), "the menu of the second start")
        game.type("44")
        game.until(lambda: wide("TOKIN PUNTARI") in game.text(), "the meters screen")
        while game.read(0.1):
            pass
        seen = (bar(game, 6), bar(game, 8), bar(game, 10))
        if seen != (discipline, satiety, happiness) or wide(f"PAINO {weight} Kg") not in game.text():
            fail(f"the second start shows another pet: bars {seen}, saved {(discipline, satiety, happiness)} "
                 f"and weight {weight}; the screen:\n{game.text()}")
        if game.saw_egg:
            fail("the second start hatched a new egg")
        game.type("x")  # leaves the meters screen
        game.until(lambda: wide("TOKIN PUNTARI") not in game.text(), "the idle screen")
        game.type("x99")
        game.until(lambda: "Tilanteesi on tallennettu" in game.text(), "the second save")
        if (code := game.end()) != 0:
            fail(f"the second save ended with {code}")
    print(f"package test: {os.path.basename(deb)} passes lintian, hatches, saves and loads the pet")


if __name__ == "__main__":
    main()
