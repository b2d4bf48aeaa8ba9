/*
 * Plays the slow tempo in the terminal; the string is the command suggested when Live.dat is
 * missing.
 */
#include "programs/play_in_terminal.h"

int main() { return play_in_terminal(profiles::slow, "dinopet-play --slow"); }
