/*
 * Assembles the small interface parts from engine components and leaves all state in the scene
 * objects, keeping none between calls. The richer builders stack on the plainer ones: Tiles
 * refines a Box, which refines an Image, and Button fills the face of a BlankButton. Buttons share
 * one skeleton, a tap object holding "body", which holds "face", and Face finds its way by it.
 * Texts are created first and bound to data afterwards, because the binding looks for the language
 * component that Text may have added.
 */
#include "presentation/kit/kit.h"

#include "engine/base/format.h"
#include "engine/tween/tweener.h"
#include "presentation/binding/widget_bindings.h"
#include "presentation/sound/sound_components.h"
#include "presentation/tween/counting_tweens.h"
#include "presentation/widgets/widget_localize2.h"

namespace kit {
namespace {

using engine::Ease;
using engine::Sprite;
using engine::Tweener;
using engine::Vec3;

constexpr float kArtPixel = 4;
// Icons are 16 art pixels wide, so they take 64 layout units at zoom 1; Button reserves its icon's
// room from this.
constexpr float kIconSize = 16 * kArtPixel;

Sprite& AddSprite(SceneObject& object, std::string_view atlas, std::string_view name) {
  auto& sprite = object.Add<Sprite>();
  sprite.SetAtlas(engine::Atlas::Get(atlas));
  sprite.SetSpriteName(name);
  return sprite;
}

Jorvu::SoundItemInfo Effect(std::string itemId) {
  return {.categoryName = "SFX", .itemId = std::move(itemId)};
}

// The object takes the taps and keeps its size; its child "body" is what moves.
engine::Button& AddButton(SceneObject& parent, std::string name, Vec2 position, Vec2 size) {
  engine::Widget& area = Area(parent, std::move(name), position, size);
  area.AddTapArea();
  auto& button = area.object().Add<engine::Button>();
  SetClickSound(button, "SFX_UI_Click");
  return button;
}

// Returns the binding so that the caller can add what differs: BoundText sets a format,
// CountedText a counter and a duration.
Jorvu::BindWidgetLabel& Bind(engine::Label& label, std::string dataKey) {
  auto& binding = label.object().Add<Jorvu::BindWidgetLabel>();
  binding.dataTypeKey = std::move(dataKey);
  binding.uiLabel = label;
  return binding;
}

// Hands a whole number of the player's data, grouped in thousands, to its label: through the
// label's language format when it has one, which then keeps the number across a change of language.
class GroupedNumber : public Jorvu::DataSetter<int> {
 public:
  engine::Ref<engine::Label> uiLabel;
  engine::Ref<Jorvu::WidgetLocalize2> localize;

 protected:
  void OnValueChanged(const int& value) override {
    // 12345 becomes "12,345" before it reaches a language format, so that format receives finished
    // text and not a number it could group itself.
    std::string text = engine::Format("{0:N0}", value);
    localize ? localize->SetText(text) : uiLabel->SetText(std::move(text));
  }
};

// Call this only after Text has set the label up. The language component is looked up once, here;
// one added later would be ignored and the number would be written straight to the label.
void BindGrouped(engine::Label& label, std::string dataKey) {
  auto& binding = label.object().Add<GroupedNumber>();
  binding.dataTypeKey = std::move(dataKey);
  binding.uiLabel = label;
  binding.localize = label.object().Get<Jorvu::WidgetLocalize2>();
}

// A tune is refused while music is switched off, so this one starts when it is switched on again.
class SceneMusic : public Jorvu::SoundPlaySingle {
 protected:
  void OnFrame() override {
    const bool isOn = Jorvu::SoundUtil::useBGM();
    // The exchange stands on the left of && so that it runs on each frame and wasOn stays current.
    // Off then on gives !false && true, which plays; staying on gives !true, which does not.
    PlayIf(!std::exchange(wasOn, isOn) && isOn);
  }

 private:
  // Starts as true so that a first frame with music on is not taken for a switch-on; the OnStart
  // trigger set in Music covers that case. If music is off at first, the first frame records that.
  bool wasOn = true;
};

}  // namespace

engine::Widget& Area(SceneObject& parent, std::string name, Vec2 position, Vec2 size) {
  auto& widget = parent.AddChild(std::move(name), position).Add<engine::Widget>();
  widget.SetSize(size);
  return widget;
}

SceneObject& FullScreen(SceneObject& parent, std::string name) {
  engine::Widget& area = Area(parent, std::move(name));
  area.SetAnchors(engine::Anchors::Fill());
  return area.object();
}

SceneObject& Pinned(SceneObject& parent, std::string name, Vec2 point, Vec2 offset) {
  engine::Widget& area = Area(parent, std::move(name));
  area.SetAnchors(engine::Anchors::Pin(point, offset, {}));
  return area.object();
}

Sprite& Image(SceneObject& parent, std::string name, std::string_view sprite, Vec2 position,
              float zoom) {
  Sprite& image = AddSprite(parent.AddChild(std::move(name), position), "ui", sprite);
  // Set before MakePixelPerfect, which works the sprite's size out from it. At zoom 1.5 an art
  // pixel takes 6 units, so a 16-pixel icon becomes 96 units wide.
  image.pixelSize = kArtPixel * zoom;
  image.MakePixelPerfect();
  return image;
}

Sprite& Box(SceneObject& parent, std::string name, std::string_view sprite, Vec2 position,
            Vec2 size) {
  Sprite& box = Image(parent, std::move(name), sprite, position);
  box.type = Sprite::Type::Sliced;
  // Replaces the natural size that Image has just given the sprite, so this has to come after it.
  box.SetSize(size);
  return box;
}

Sprite& Tiles(SceneObject& parent, std::string name, std::string_view sprite, Vec2 position,
              Vec2 size) {
  Sprite& tiles = Box(parent, std::move(name), sprite, position, size);
  tiles.type = Sprite::Type::Tiled;
  return tiles;
}

engine::SpriteFrames& Animation(SceneObject& parent, std::string name, std::string prefix,
                                Vec2 position, float zoom, std::string_view atlas) {
  SceneObject& object = parent.AddChild(std::move(name), position);
  // The sprite gets no name here, since the frames component picks the names by prefix. With no
  // picture yet there is no natural size to take, so only the pixel scale is set.
  AddSprite(object, atlas, {}).pixelSize = kArtPixel * zoom;
  auto& frames = object.Add<engine::SpriteFrames>();
  frames.snap = true;
  frames.SetNamePrefix(std::move(prefix));
  return frames;
}

engine::Label& Text(SceneObject& parent, std::string name, std::string text, Vec2 position,
                    Vec2 box, const TextStyle& style) {
  auto& label = parent.AddChild(std::move(name), position).Add<engine::Label>();
  label.SetSize(box);
  label.font = style.font;
  label.fontSize = style.size;
  label.color = style.color;
  label.alignment = style.alignment;
  label.effect = style.outlined ? engine::TextEffect::Outline : engine::TextEffect::None;
  label.effectColor = kInk;
  // A key goes to a language component and the label itself gets no text here. Any other text, the
  // empty one included, is set directly and adds no such component, which is what BindGrouped
  // later tells the two cases apart by.
  if (text.starts_with('@')) {
    label.object().Add<Jorvu::WidgetLocalize2>().key = std::move(text);
  } else {
    label.SetText(std::move(text));
  }
  return label;
}

engine::Label& BoundText(SceneObject& parent, std::string name, std::string dataKey,
                         std::string format, Vec2 position, Vec2 box, const TextStyle& style) {
  // The label starts empty; the format goes to the binding and not to Text, so even a format that
  // begins with "@" adds no language component here.
  engine::Label& label = Text(parent, std::move(name), {}, position, box, style);
  Bind(label, std::move(dataKey)).format = std::move(format);
  return label;
}

engine::Label& CountedText(SceneObject& parent, std::string name, std::string dataKey,
                           std::string format, Vec2 position, Vec2 box, const TextStyle& style) {
  engine::Label& label = Text(parent, std::move(name), {}, position, box, style);
  auto& counter = label.object().Add<Jorvu::TweenLabelCounter>();
  counter.uiLabel = label;
  counter.format = std::move(format);
  // The counter is left switched off at creation; the binding below gets a reference to it, along
  // with the time a count should take.
  counter.SetEnabled(false);
  Jorvu::BindWidgetLabel& binding = Bind(label, std::move(dataKey));
  binding.tweenLabel = counter;
  binding.duration = 0.4f;
  return label;
}

engine::Label& BoundNumber(SceneObject& parent, std::string name, std::string dataKey,
                           std::string formatKey, Vec2 position, Vec2 box, const TextStyle& style) {
  // The format key travels as the label's text. With a leading "@" it creates the language
  // component that BindGrouped then finds; an empty key leaves the number to stand alone.
  engine::Label& label = Text(parent, std::move(name), std::move(formatKey), position, box, style);
  BindGrouped(label, std::move(dataKey));
  return label;
}

engine::Button& TapArea(SceneObject& parent, std::string name, Vec2 position, Vec2 size) {
  engine::Button& button = AddButton(parent, std::move(name), position, size);
  // The body has no sprite, so the button draws nothing itself. The names and nesting must match
  // BlankButton's, because Face looks for "face" under the tween target.
  button.tweenTarget = button.object().AddChild("body");
  button.tweenTarget->AddChild("face");
  return button;
}

engine::Button& BlankButton(SceneObject& parent, std::string name, Vec2 position, Vec2 size,
                            const ButtonStyle& style) {
  engine::Button& button = AddButton(parent, std::move(name), position, size);
  button.tweenTarget = Box(button.object(), "body", style.sprite, {}, size).object();
  // The face is raised by one art pixel, 4 units, to centre its contents on the part of the button
  // above its lip.
  button.tweenTarget->AddChild("face", {0, kArtPixel});
  // Repeats the sprite that the body already shows, so that the button can return to it after
  // showing the disabled one.
  button.normalSprite = style.sprite;
  button.disabledSprite = "button-gray";
  return button;
}

// Works only on a button from TapArea or BlankButton, or from a builder that uses them. The tween
// target and its "face" child are dereferenced unchecked, so neither may be removed or renamed.
SceneObject& Face(engine::Button& button) { return *button.tweenTarget->Find("face"); }

engine::Button& Button(SceneObject& parent, std::string name, std::string text, Vec2 position,
                       const ButtonStyle& style, Vec2 size, std::string_view icon) {
  constexpr float kMargin = 24;
  engine::Button& button = BlankButton(parent, std::move(name), position, size, style);
  // The icon stands a little nearer the edge than the label does, and as far from the label as two
  // words stand apart, so that a label that fills its room still reads apart from its icon.
  const float iconRoom = icon.empty() ? 0 : kIconSize + 16;
  // Positions count from the button's centre. At the default width of 480 the icon sits at 24 +
  // (64 - 480) / 2 - 4 = -188 and spans -220 to -156, which is 20 units in from the left edge at
  // -240.
  if (!icon.empty()) Image(Face(button), "icon", icon, {kMargin + (kIconSize - size.x) / 2 - 4, 0});
  // The label gives up the icon's room and moves right by half of it, which keeps its right margin
  // at 24. At width 480 with an icon it is 480 - 48 - 80 = 352 wide, centred at 40, and spans -136
  // to 216; without one it is 432 wide, centred at 0.
  Text(Face(button), "label", std::move(text), {iconRoom / 2, -2},
       {size.x - 2 * kMargin - iconRoom, size.y - 32}, style.text);
  return button;
}

engine::Button& IconButton(SceneObject& parent, std::string name, std::string_view icon,
                           Vec2 position, const ButtonStyle& style, Vec2 size) {
  engine::Button& button = BlankButton(parent, std::move(name), position, size, style);
  Image(Face(button), "icon", icon);
  return button;
}

engine::Toggle& IconToggle(SceneObject& parent, std::string name, const std::string& icon,
                           Vec2 position) {
  const Vec2 size(160, 160);
  engine::Button& button = TapArea(parent, std::move(name), position, size);
  // Builds a complete picture for one state. Both states lie on the same spot under the face, and
  // the toggle is given one object to show for each.
  const auto addState = [&](const char* state, const char* sprite, const std::string& picture) {
    SceneObject& box = Box(Face(button), state, sprite, {}, size).object();
    // The face of a TapArea is not raised as that of a BlankButton is, so the icon is lifted above
    // the lip here.
    Image(box, "icon", picture, {0, kArtPixel}, 1.5f);
    return &box;
  };
  auto& toggle = button.object().Add<engine::Toggle>();
  toggle.shownWhenOn = addState("on", Secondary.sprite, icon);
  toggle.shownWhenOff = addState("off", "button-gray", icon + "-off");
  // The toggle shares its object with the button, so this changes the click sound that AddButton
  // set instead of adding a second.
  SetClickSound(toggle, "SFX_UI_Toggle");
  return toggle;
}

engine::ProgressBar& Bar(SceneObject& parent, std::string name, std::string_view fill,
                         Vec2 position, Vec2 size) {
  Sprite& back = Box(parent, std::move(name), "bar-back", position, size);
  auto& bar = back.object().Add<engine::ProgressBar>();
  bar.background = back;
  // Takes 16 units off each dimension, which leaves a rim of two art pixels on every side: a 400
  // by 48 bar gets a 384 by 32 fill.
  bar.foreground = Box(back.object(), "fill", fill, {}, size - 4 * kArtPixel);
  return bar;
}

Sprite& NewBadge(SceneObject& parent, std::string name, Vec2 position, bool small) {
  // Even the small one is large enough for a Chinese character to keep its strokes apart.
  const Vec2 size = small ? Vec2(88, 48) : Vec2(112, 56);
  Sprite& badge = Box(parent, std::move(name), "badge", position, size);
  // The text box is 16 units smaller than the badge each way, so the small badge leaves 72 by 32
  // for the word and the large one 96 by 40.
  Text(badge.object(), "label", "@common.new", {2, 0}, size - 16.0f,
       Body.Sized(small ? 32 : 36).In(engine::kWhite));
  Pulse(badge.object(), 1.12f);
  return badge;
}

engine::Label& CoinPill(SceneObject& parent, std::string name, Vec2 position) {
  // The name given by the caller goes to the label, not to the pill, which is always "coins"; code
  // that looks the part up by that name finds the text.
  SceneObject& pill = Box(parent, "coins", "pill", position, {296, 72}).object();
  Image(pill, "icon", "icon-coin", {-116, 0});
  // The box spans -76 to 124 on a pill that ends at 148. Right alignment holds the last digit in
  // place while the number grows towards the coin.
  return Text(pill, std::move(name), {}, {24, -2}, {200, 56}, Number.In(kGold).Right());
}

engine::Label& CoinCounter(SceneObject& parent, Vec2 position) {
  engine::Label& label = CoinPill(parent, "lblCoin", position);
  // CoinPill creates its label with empty text, so no language component exists and the grouped
  // number is written alone.
  BindGrouped(label, "COIN");
  return label;
}

void Pulse(SceneObject& object, float peakScale, float seconds) {
  object.Add<engine::TweenScale>().Set(Vec3(1), Vec3(peakScale), seconds, Ease::InOutSine,
                                       Tweener::Style::PingPong);
}

void Bob(SceneObject& object, float height, float seconds) {
  // The resting place is read once, at this call, so put the object in position first. From y =
  // 100 with a height of 12 it moves between 100 and 112.
  const Vec3 rest = object.localPosition();
  object.Add<engine::TweenPosition>().Set(rest, rest + Vec3(0, height, 0), seconds, Ease::InOutSine,
                                          Tweener::Style::PingPong);
}

void Spin(SceneObject& object, float secondsPerTurn) {
  // A full turn ends at the angle where it began, so the loop does not jump, and the linear ease
  // keeps the speed even across the seam.
  object.Add<engine::TweenRotation>().Set({}, {0, 0, -360}, secondsPerTurn, Ease::Linear,
                                          Tweener::Style::Loop);
}

void SoundOnShow(SceneObject& object, std::string itemId) {
  // Adds a component on each call, unlike SetClickSound, so a second call on the same object adds
  // a second sound.
  auto& sound = object.Add<Jorvu::SoundPlaySingle>();
  sound.target = Effect(std::move(itemId));
  sound.trigger = Jorvu::SoundPlaySingle::Trigger::OnEnabled;
}

void SetClickSound(engine::Control& control, std::string itemId) {
  // Reuses the component if there is one, so a later call changes the sound and the control keeps
  // a single click.
  auto& sound = control.object().GetOrAdd<Jorvu::SoundPlayUI>();
  sound.target = Effect(std::move(itemId));
  sound.trigger = Jorvu::SoundPlayUI::Trigger::OnClick;
}

void Music(SceneObject& object, std::string itemId) {
  // The tune sits on a child of its own, apart from any sound component on the object itself.
  auto& sound = object.AddChild("music").Add<SceneMusic>();
  sound.target = {.categoryName = "BGM", .itemId = std::move(itemId), .isMusic = true};
  sound.trigger = Jorvu::SoundPlaySingle::Trigger::OnStart;
}

}  // namespace kit
