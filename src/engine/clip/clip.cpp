/*
 * Reads clips from JSON and answers what playback asks of them: a track's value at a time, where a
 * running time falls in a clip, and whether a step passes a mark. Reading checks bounds, the order
 * of keys and that each track has one, and KeyAt and ValueAt rely on this without checking again.
 * The library of all clips is built once per run, on the first Find or Get, and is then only
 * looked up.
 */
#include "engine/clip/clip.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/assets/data_node.h"
#include "engine/base/log.h"
#include "engine/base/per_run.h"

namespace engine {
namespace {

using Property = Track::Property;

constexpr std::pair<std::string_view, Property> kProperties[] = {
    {"x", Property::X},           {"y", Property::Y},           {"scale", Property::Scale},
    {"scaleX", Property::ScaleX}, {"scaleY", Property::ScaleY}, {"rotation", Property::Rotation},
    {"alpha", Property::Alpha},   {"color", Property::Color},   {"active", Property::Active},
    {"sprite", Property::Sprite}, {"width", Property::Width},   {"height", Property::Height},
};

// Default has no word here, so a file cannot ask for it; a clip that names no mode stays at Once.
constexpr std::pair<std::string_view, WrapMode> kWrapModes[] = {
    {"once", WrapMode::Once},
    {"loop", WrapMode::Loop},
    {"pingPong", WrapMode::PingPong},
    {"hold", WrapMode::ClampForever},
};

// Far beyond any clip that a designer makes, and small enough that every wrap, a ping-pong's
// double length and a blend of two keys on any ease stay finite.
constexpr double kLongestClip = 3600;
constexpr double kLargestValue = 1e6;

float ReadWithin(const DataNode& node, double lowest, double highest, const char* expected) {
  const auto value = node.As<double>();
  // Written as a negated range, so that NaN, which fails both comparisons, is refused too.
  if (!(value >= lowest && value <= highest)) node.Fail(expected);
  return static_cast<float>(value);
}

float ReadTime(const DataNode& node) {
  return ReadWithin(node, 0, kLongestClip, "expected a time from 0 to 3600 seconds");
}

float ReadNumber(const DataNode& node) {
  return ReadWithin(node, -kLargestValue, kLargestValue,
                    "expected a number from -1000000 to 1000000");
}

// Looks up a word from the file in one of the tables above. There is no return after Fail, so this
// relies on Fail to throw; `where` is the node that the error points at.
template <class T, size_t Size>
T Named(const std::pair<std::string_view, T> (&table)[Size], const std::string& name,
        const DataNode& where) {
  for (const auto& [known, value] : table) {
    if (known == name) return value;
  }
  where.Fail("\"" + name + "\" is not known");
}

// Reads one key: [1.5, 20, "step"] on an x track holds the value before it until 1.5 s and then
// shows 20. Numbers and flags go into the value's first component, where ApplyTrack looks for
// them.
Track::Key ReadKey(const DataNode& node, Property property) {
  const std::vector<DataNode> parts = node.Elements();
  if (parts.size() != 2 && parts.size() != 3) node.Fail("expected [time, value, optional ease]");
  Track::Key key;
  key.time = ReadTime(parts[0]);
  if (property == Property::Sprite) {
    key.sprite = parts[1].As<std::string>();
  } else if (property == Property::Active) {
    key.value.x = parts[1].As<bool>() ? 1 : 0;
    // Interpolating between off and on would give a fraction, which ApplyTrack takes as on, so the
    // object would appear too early.
    key.jumps = true;
  } else if (property == Property::Color) {
    const auto color = parts[1].As<Color>();
    key.value = {color.r, color.g, color.b, color.a};
  } else {
    key.value.x = ReadNumber(parts[1]);
  }
  if (parts.size() == 2) return key;
  const auto name = parts[2].As<std::string>();
  if (name == "step") {
    key.jumps = true;
  } else if (const auto ease = FindEase(name)) {
    key.ease = *ease;
  } else {
    parts[2].Fail("\"" + name + "\" is not an ease");
  }
  return key;
}

Track ReadTrack(const std::string& address, const DataNode& node) {
  Track track;
  const size_t colon = address.rfind(':');
  // Splits at the last colon: "body/arm:rotation" animates the rotation of "body/arm", while
  // "rotation" alone leaves the path empty for the playing object itself.
  if (colon != std::string::npos) track.path = address.substr(0, colon);
  track.property =
      Named(kProperties, colon == std::string::npos ? address : address.substr(colon + 1), node);
  // Switching off its own object would cut the clip short, since a ClipPlayer stops when it is
  // disabled.
  if (track.path.empty() && track.property == Property::Active) {
    node.Fail("a clip cannot switch the object that plays it");
  }
  for (const DataNode& element : node.Elements()) {
    Track::Key key = ReadKey(element, track.property);
    // Equal times are allowed: two keys at the same moment make a sudden change, and KeyAt then
    // picks the later one.
    if (key.time < (track.keys.empty() ? 0 : track.keys.back().time)) {
      element.Fail("keys must be in order of time, from 0");
    }
    track.keys.push_back(std::move(key));
  }
  if (track.keys.empty()) node.Fail("a track needs a key");
  return track;
}

ClipEvent ReadEvent(const DataNode& node) {
  const std::vector<DataNode> parts = node.Elements();
  if (parts.size() != 2) node.Fail("expected [time, name]");
  return {ReadTime(parts[0]), parts[1].As<std::string>()};
}

}  // namespace

Clip Clips::Read(const std::string& name, const DataNode& node) {
  Clip clip{name};
  for (const auto& [field, value] : node.Fields()) {
    if (field == "wrap") {
      clip.wrapMode = Named(kWrapModes, value.As<std::string>(), value);
    } else if (field == "events") {
      for (const DataNode& event : value.Elements()) clip.events.push_back(ReadEvent(event));
    } else if (field != "length") {
      // Any other field is taken as a track's address, so a misspelt setting fails as an unknown
      // property.
      clip.tracks.push_back(ReadTrack(field, value));
      clip.length = std::max(clip.length, clip.tracks.back().keys.back().time);
    }
  }
  // Tracks that overlap, such as a colour and an alpha, apply in the order of their properties.
  std::stable_sort(clip.tracks.begin(), clip.tracks.end(),
                   [](const Track& a, const Track& b) { return a.property < b.property; });
  // Read after the loop, so a given length wins wherever it stands in the file. Tracks that end at
  // 0.8 s and 1.2 s make a clip of 1.2 s, but a length of 2 makes it 2 s. Events do not lengthen a
  // clip.
  if (node.Has("length")) clip.length = ReadTime(node["length"]);
  return clip;
}

namespace {

struct ClipLibrary {
  ClipLibrary() {
    for (const std::string& path : AssetFiles::List("clips", ".json")) {
      // The inner guard limits the damage of a bad clip to that clip; the outer one limits that of
      // an unreadable file to that file.
      Guarded([&] {
        for (const auto& field : DataNode::FromAsset(path).Fields()) {
          Guarded([&] { Add(field.first, field.second); });
        }
      });
    }
  }

  void Add(const std::string& name, const DataNode& node) {
    // The first clip with a name is kept, and the later one is reported.
    if (!clips.emplace(name, Clips::Read(name, node)).second)
      node.Fail("another clip has this name");
  }

  // A map's nodes do not move, so the clip pointers and references handed out stay valid as long
  // as the library. The transparent comparison lets a string_view be looked up without a copy.
  std::map<std::string, Clip, std::less<>> clips;
};

}  // namespace

const Track::Key& Track::KeyAt(float time) const {
  // Starts at the first key, which therefore also answers for times before it. With keys at 0, 1,
  // 1 and 2, time 1 gives the third.
  size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].time <= time) ++i;
  return keys[i];
}

Vec4 Track::ValueAt(float time) const {
  const Key& key = KeyAt(time);
  // Holds the first value before the track starts and the last one after it ends. Past this line
  // the next key exists and lies strictly later, so the division below is never by zero.
  if (&key == &keys.back() || time <= key.time) return key.value;
  const Key& next = *(&key + 1);
  if (next.jumps) return key.value;
  // The ease belongs to the key being approached. Between 10 at 1 s and 20 at 3 s, time 1.5 is a
  // quarter of the way, which gives 12.5 with a linear ease.
  return Lerp(key.value, next.value, Eased(next.ease, (time - key.time) / (next.time - key.time)));
}

namespace {

// Exact for every finite time and length, however far apart, where a division would overflow.
double Repeated(double time, double period) {
  // fmod keeps the sign of the time, so -0.5 in a period of 2 leaves -0.5, which is moved up to
  // 1.5.
  const double rest = std::fmod(time, period);
  return rest < 0 ? rest + period : rest;
}

}  // namespace

float WrapTime(float time, float length, WrapMode mode) {
  // The negated test also catches a length that is NaN.
  if (!(length > 0) || std::isnan(time)) return 0;
  const bool repeats = mode == WrapMode::Loop || mode == WrapMode::PingPong;
  // An infinite time has no place in a loop, so it is clamped to an end like a time in a clip that
  // does not repeat.
  if (!repeats || !std::isfinite(time)) return std::clamp(time, 0.f, length);
  // In double, so that a ping-pong's period of twice the length stays exact; a result of at most
  // the length rounds to a float of at most the length.
  const double span = length;
  // The end of a loop is its start: time 2 in a clip of 2 s gives 0.
  if (mode == WrapMode::Loop) return static_cast<float>(Repeated(time, span));
  // Folds the way back onto the way out: in a clip of 2 s, time 3 gives 2 - |3 - 2| = 1.
  return static_cast<float>(span - std::abs(Repeated(time, 2 * span) - span));
}

bool PassesTime(float from, float to, float mark, float length, WrapMode mode) {
  // A backward step is mirrored into a forward one, which keeps the rule about its ends: from 3 to
  // 1 passes a mark at 1 but not one at 3.
  if (to < from) return PassesTime(-from, -to, -mark, length, mode);
  if (length > 0 && mode == WrapMode::Loop) {
    // In double, where no quotient of floats overflows.
    const double span = length;
    // Compares how many times the mark has come round by each end of the step. With a length of 2
    // and a mark at 0.5, a step from 2 to 3 goes from 0 to 1 and passes it. A step over several
    // laps still answers just once.
    return std::floor((from - double{mark}) / span) < std::floor((to - double{mark}) / span);
  }
  if (length > 0 && mode == WrapMode::PingPong) {
    // One round trip meets a mark twice, on the way out and on the way back. In a clip of 2 s, a
    // mark at 0.5 comes at 0.5 and 3.5, and 3.5 is -0.5 in a period of 4.
    return PassesTime(from, to, mark, 2 * length, WrapMode::Loop) ||
           PassesTime(from, to, -mark, 2 * length, WrapMode::Loop);
  }
  return from < mark && mark <= to;
}

const Clip* Clips::Find(std::string_view name) {
  const auto& clips = PerRun<ClipLibrary>().clips;
  const auto found = clips.find(name);
  return found == clips.end() ? nullptr : &found->second;
}

const Clip& Clips::Get(std::string_view name) {
  const Clip* clip = Find(name);
  if (!clip) throw AssetError("clips: there is no clip \"" + std::string(name) + "\"");
  return *clip;
}

}  // namespace engine
