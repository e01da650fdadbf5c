/*
 * Hands the game's description to the engine's desktop runner and returns its result as the exit
 * code.
 */
#include "app/app.h"

int main() { return engine::RunOnDesktop(PlumageOnDesktop()); }
