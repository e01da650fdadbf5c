#pragma once

#include <string>

#include "engine/base/log.h"

// The part of G that needs the services; its flags are in game_data/g.h.
namespace G {

// Starts the services, loads the player's data and applies the language. Every scene root calls it,
// and only the first call of a run does anything.
void InitEngineSetting();
// The frame settings: 60 frames a second, without vertical sync.
void InitEngineSetting_Mobile();
// Hooks for settings that only one platform needs; neither needs any.
inline void InitEngineSetting_Mobile_Android() {}
inline void InitEngineSetting_Mobile_iOS() {}

// The log hook. It reports errors about a stale touch to the crash log and to analytics, leaving
// out any that is among the last ten reported. Any thread may call it: a line from another thread
// is reported by the main one as its next frame begins.
void OnLogMessageReceived(const std::string& condition, const std::string& stackTrace,
                          engine::LogType type);

}  // namespace G
