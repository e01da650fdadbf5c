#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/scene/singletons.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

// Components that adapt a layout made for one shape of screen to the screen at hand.
namespace Jorvu {

// Keeps a top or bottom row away from the screen's edge, and further still on a screen taller than
// 2:1, where a phone has its notch and rounded corners. The row ends up centred on its parent.
class UISpan : public engine::Component {
 public:
  enum class SpanType { top, bottom };

  struct SpanSize {
    float top, bottom;
  };
  // What every tall screen adds.
  static constexpr SpanSize DEVICE_GALAXY_8{0, 70};

  virtual void CalcOffset();
  // The flag is only remembered; it does not change the span.
  void Apply(bool flag = false);
  bool flag() const { return appliedFlag; }
  float offsetY() const { return offset; }

  SpanType type = SpanType::top;
  float extraSpan = 0;
  // Added on tall screens only.
  float aosWideExtraSpan = 0;

 protected:
  void OnCreate() override { RecordOrigin(); }
  void OnEnable() override { Apply(); }

  float offset = 0;

 private:
  void RecordOrigin();

  std::optional<float> originY;
  bool appliedFlag = false;
};

enum class ViewportOrientation { Both, Portrait, Landscape };

// The part of a screen of one exact size that a camera draws to.
struct ViewportRule {
  void Load(const engine::DataNode& node);
  // In fractions of the screen; nothing when the rule is for another screen.
  std::optional<engine::Rect> ViewportOn(engine::Vec2 screen) const;

  std::string name;
  float width = 0;
  float height = 0;
  // Both also matches the screen turned on its side.
  ViewportOrientation orientation = ViewportOrientation::Both;
  // Pixels from the top left, or with `isScale` the viewport itself.
  engine::Rect offset;
  bool isScale = false;
};

class ViewportConfig : public SingletonSO<ViewportConfig> {
 public:
  void Load(const engine::DataNode& node) { node.Read("rules", rules); }

  std::vector<ViewportRule> rules;
};

// Gives the camera on its object the viewport of the first rule that matches the screen, if any.
class CameraViewport : public engine::Component {
 protected:
  void OnCreate() override;
};

// Sizes an orthographic camera to a background sprite, once.
class ViewportSpriteBoundFit : public engine::Component {
 public:
  // Vertical matches the sprite's width, Horizontal its height, and Entire shows all of it.
  enum class FitMode { Vertical, Horizontal, Entire };
  enum class StartMode { OnAwake, OnStart };

  void DoFit();
  void DoVerticalFit();
  void DoHorizontalFit();
  virtual void DoEntireFit();

  engine::Ref<engine::SpriteRenderer> cameraBoundSprite;
  engine::Ref<engine::Camera> cam;
  FitMode fitMode = FitMode::Entire;
  StartMode startMode = StartMode::OnStart;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  // The height of the smallest view that holds the whole sprite.
  float HeightForEntire() const;

 private:
  float HeightForWidth() const;
};

// The same for a perspective camera, which only the Entire fit affects.
class ViewportSpriteBoundFitPerspective : public ViewportSpriteBoundFit {
 public:
  void DoEntireFit() override;

  // Degrees of view for each world unit of height.
  float perspectiveRatio = 23.88f;
};

}  // namespace Jorvu
