#pragma once

#include <string_view>

#include "engine/loop/desktop.h"

// Gives every scene and template its name or resource path.
void RegisterResources();

// Sets the game up on a running engine and asks for its first scene.
void StartGame();

// Whether a key of the save can be one that the game writes.
bool IsSaveKey(std::string_view key);

// The game as the desktop runs it.
engine::DesktopGame PlumageOnDesktop();
