/*
 * Changes the centre of the given collider in place, one axis or all three at a time.
 */
#pragma once

#include "engine/physics/collider.h"

// Single coordinates of the centre of a box or sphere collider.
namespace Jorvu::ColliderExtension {

inline void SetCenterX(engine::Collider& collider, float v) { collider.center.x = v; }
inline void SetCenterY(engine::Collider& collider, float v) { collider.center.y = v; }
inline void SetCenterZ(engine::Collider& collider, float v) { collider.center.z = v; }
// The Add functions shift the centre relative to where it is, so repeated calls accumulate,
// whereas a repeated Set has no further effect.
inline void AddCenterX(engine::Collider& collider, float v) { collider.center.x += v; }
inline void AddCenterY(engine::Collider& collider, float v) { collider.center.y += v; }
inline void AddCenterZ(engine::Collider& collider, float v) { collider.center.z += v; }
inline void AddCenter(engine::Collider& collider, engine::Vec3 v) { collider.center += v; }

}  // namespace Jorvu::ColliderExtension
