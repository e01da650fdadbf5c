#pragma once

#include "game_data/records/game_event_type.h"
#include "presentation/sound/sound_tables.h"

// Plays the sound that its template lists for each game event.
class InGameSFX : public Jorvu::SoundPlayEvent<GameEventType> {};
