/*
 * Puts the pose of a clip at one moment onto an object and those below it. Each track finds its
 * target by path, and its value is blended by weight into what the object shows now, so calls in a
 * row layer their poses. Flags and sprites cannot be blended and switch at half weight.
 * FindPoseProblems resolves targets in the same way, so it reports the tracks that ApplyPose
 * silently skips.
 */
#include "engine/clip/pose.h"

#include <cmath>

#include "engine/ui/sprite.h"

namespace engine {
namespace {

using Property = Track::Property;

// Null unless the object is there and has what the track animates.
SceneObject* TargetOf(const Track& track, SceneObject& root) {
  SceneObject* object = track.path.empty() ? &root : root.Find(track.path);
  if (!object) return nullptr;
  // ApplyTrack uses these components without checking for null, so a property that needs one must
  // be tested here first.
  switch (track.property) {
    case Property::Alpha: return object->Get<WidgetRect>() ? object : nullptr;
    case Property::Color:
    case Property::Width:
    case Property::Height: return object->Get<Widget>() ? object : nullptr;
    case Property::Sprite: return object->Get<Sprite>() ? object : nullptr;
    default: return object;
  }
}

void ApplyTrack(const Track& track, float time, SceneObject& object, float weight) {
  const Vec4 value = track.ValueAt(time);
  // Changes one axis of a copy and leaves the others as they are. An x of 10 with a key value of
  // 20 at weight 0.25 becomes 12.5.
  const auto blended = [&](auto vector, int axis) {
    vector[axis] = Lerp(vector[axis], value.x, weight);
    return vector;
  };
  switch (track.property) {
    case Property::X:
    case Property::Y:
      // The comparison serves as the axis: false is 0 for x, true is 1 for y.
      return object.SetLocalPosition(
          blended(object.localPosition(), track.property == Property::Y));
    // The inner call sets x and the outer one y, both towards the same number.
    case Property::Scale: return object.SetLocalScale(blended(blended(object.localScale(), 0), 1));
    case Property::ScaleX:
    case Property::ScaleY:
      return object.SetLocalScale(blended(object.localScale(), track.property == Property::ScaleY));
    case Property::Rotation: {
      const float turned = ToEuler(object.localRotation()).z;
      // The remainder takes the short way round. From 350 to 10 degrees it is 20, not -340; at
      // weight 0.5 half of that is still to go, which gives 0. Counting back from the target makes
      // full weight land exactly on the key's value.
      const float remaining = std::remainder(value.x - turned, 360.f) * (1 - weight);
      return object.SetLocalRotation(FromEuler({0, 0, value.x - remaining}));
    }
    case Property::Alpha: {
      WidgetRect& rect = *object.Get<WidgetRect>();
      return rect.SetAlpha(Lerp(rect.alpha(), value.x, weight));
    }
    case Property::Color: {
      Color& color = object.Get<Widget>()->color;
      color = Lerp(color, Color{value.r, value.g, value.b, value.a}, weight);
      return;
    }
    case Property::Width:
    case Property::Height: {
      Widget& widget = *object.Get<Widget>();
      return widget.SetSize(blended(widget.size(), track.property == Property::Height));
    }
    case Property::Active:
      // During a fade the object keeps its earlier state until the new clip has at least half the
      // weight.
      if (weight >= 0.5f) object.SetActive(value.x != 0);
      return;
    case Property::Sprite: {
      Sprite& sprite = *object.Get<Sprite>();
      // Names cannot be interpolated and are not part of ValueAt's result, so the key in force is
      // asked for directly.
      const std::string& name = track.KeyAt(time).sprite;
      // Sets the name only when it differs, as this runs on every frame that poses the object.
      if (weight >= 0.5f && sprite.spriteName() != name) sprite.SetSpriteName(name);
      return;
    }
  }
}

}  // namespace

void ApplyPose(const Clip& clip, float time, SceneObject& root, float weight) {
  for (const Track& track : clip.tracks) {
    if (SceneObject* object = TargetOf(track, root)) ApplyTrack(track, time, *object, weight);
  }
}

std::vector<std::string> FindPoseProblems(const Clip& clip, SceneObject& root) {
  std::vector<std::string> problems;
  const auto report = [&](const std::string& problem) {
    problems.push_back("The clip \"" + clip.name + "\" on " + root.name + " " + problem);
  };
  for (const Track& track : clip.tracks) {
    const SceneObject* object = TargetOf(track, root);
    if (!object) {
      report("finds nothing to animate at \"" + track.path + "\"");
    } else if (track.property == Property::Sprite) {
      const Atlas* atlas = object->Get<Sprite>()->atlas();
      for (const Track::Key& key : track.keys) {
        // A key without a name is passed over. When the sprite has no atlas, each named key counts
        // as unknown.
        if (!key.sprite.empty() && !(atlas && atlas->Find(key.sprite))) {
          report("shows the unknown sprite \"" + key.sprite + "\"");
        }
      }
    }
  }
  return problems;
}

}  // namespace engine
