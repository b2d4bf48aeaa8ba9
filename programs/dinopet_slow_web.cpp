/*
 * Plays the slow tempo on the page, looping through restarts instead of returning.
 */
#include "programs/play_in_browser.h"

int main() { return play_in_browser(profiles::slow); }
