#pragma once

namespace engine {

// Frame time, in seconds. Game time follows the time scale and unscaled time does not; both stand
// still while the application is paused, and neither counts more than kMaxStep of one frame, so a
// stall cannot eat a wave.
namespace Time {

inline constexpr float kMaxStep = 0.1f;
inline constexpr float kFixedStep = 0.02f;

float deltaTime();
float unscaledDeltaTime();
double time();
double unscaledTime();
// Counts stalls and pauses too.
double realtimeSinceStartup();
int frameCount();

float timeScale();
void SetTimeScale(float scale);

// The engine's loop calls these: the first for all time that passes, the second for each frame.
void AdvanceRealtime(double seconds);
void BeginFrame(double seconds);

}  // namespace Time

namespace Clock {

// Seconds since 1970-01-01 00:00 UTC on the run's clock. Safe to call from any thread.
double UtcNow();

}  // namespace Clock

}  // namespace engine
