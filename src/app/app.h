#pragma once

#include "engine/loop/desktop.h"

// Gives every scene and template its name or resource path.
void RegisterResources();

// Sets the game up on a running engine and asks for its first scene.
void StartGame();

// The game as the desktop runs it.
engine::DesktopGame PlumageOnDesktop();
