#pragma once

#include "play_field/effects/particle_effects.h"

// The game's particle effects, ready for a layout. Each is a new child of the parent, drawn over
// the widgets of its panel.

// Coins that fly from a place into the target (which SetVacuumTarget can give later) in about a
// second, clinking as they arrive.
ParticleBurstControl& AddCoinBurst(engine::SceneObject& parent, engine::Vec2 position,
                                   engine::SceneObject* target = nullptr);

// Each of these bursts once on Play, or on being shown when playOnEnable is set.
engine::ParticleSystem& AddConfetti(engine::SceneObject& parent, engine::Vec2 position);
engine::ParticleSystem& AddFeatherBurst(engine::SceneObject& parent, engine::Vec2 position);
