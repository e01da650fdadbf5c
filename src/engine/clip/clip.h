#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/tween/ease.h"

namespace engine {

class DataNode;

// What a clip does at its end. The values are stored in templates, so they are fixed.
enum class WrapMode {
  // As Once.
  Default = 0,
  Once = 1,
  Loop = 2,
  PingPong = 4,
  // Goes on playing, on its last pose.
  ClampForever = 8,
};

// The changes of one property of one object over a clip's time.
struct Track {
  enum class Property {
    X,
    Y,
    Scale,
    ScaleX,
    ScaleY,
    Rotation,
    Color,
    Alpha,
    Active,
    Sprite,
    Width,
    Height
  };

  struct Key {
    float time = 0;
    // A number or a flag takes only the first component.
    Vec4 value;
    std::string sprite;
    // How the value comes here from the key before.
    Ease ease = Ease::Linear;
    bool jumps = false;
  };

  // The last key at or before the time, or else the first.
  const Key& KeyAt(float time) const;
  Vec4 ValueAt(float time) const;

  // From the animated object; empty for that object itself.
  std::string path;
  Property property = Property::X;
  // Never empty, and in order of time.
  std::vector<Key> keys;
};

struct ClipEvent {
  float time = 0;
  std::string name;
};

// A keyframe animation, as read from assets/clips/ (its README gives the form). Clips are shared
// and never change; what differs between two objects that play one is in their ClipState.
struct Clip {
  std::string name;
  float length = 0;
  WrapMode wrapMode = WrapMode::Once;
  std::vector<Track> tracks;
  std::vector<ClipEvent> events;
};

// Where in a clip of that length a running time falls: from 0 to the length, whatever the time.
float WrapTime(float time, float length, WrapMode mode);
// Whether a step of running time, forwards or backwards, passes a time of the clip. It passes the
// place where it stops, but not the one it set out from.
bool PassesTime(float from, float to, float mark, float length, WrapMode mode);

// All clips of the game, read on first use. A damaged clip is logged and left out.
namespace Clips {

// Throws AssetError when there is no such clip.
const Clip& Get(std::string_view name);
// One clip of a clips file, by the form of assets/clips/README.md. Throws AssetError, also for a
// time or a number beyond the bounds that keep every pose finite.
Clip Read(const std::string& name, const DataNode& node);
const Clip* Find(std::string_view name);

}  // namespace Clips

}  // namespace engine
