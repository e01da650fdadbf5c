#pragma once

#include <string>
#include <string_view>

#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"

// The styled parts that every layout is built from. Each call adds one named child to a parent and
// answers the component that a panel's field wants. Positions and sizes are in layout units, four
// to an art pixel, with y up; what is added later lies on top. A text that begins with "@" is a key
// of the language table and follows the language.
namespace kit {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

inline constexpr Color kInk = Color::FromRgb(0x2b1d2e);
inline constexpr Color kBrown = Color::FromRgb(0x74452f);
inline constexpr Color kCream = Color::FromRgb(0xfff4d6);
inline constexpr Color kGold = Color::FromRgb(0xffd23f);
inline constexpr Color kRed = Color::FromRgb(0xe8433f);
inline constexpr Color kGreen = Color::FromRgb(0x35753a);

// Groups

// Takes the size of the parent, or of the screen.
SceneObject& FullScreen(SceneObject& parent, std::string name);
// Stays at an offset from one point (an engine::Pivot) of a parent that has a rectangle.
SceneObject& Pinned(SceneObject& parent, std::string name, Vec2 point, Vec2 offset = {});
// An invisible widget: a group that can be faded, or that a panel's field can name.
engine::Widget& Area(SceneObject& parent, std::string name, Vec2 position = {},
                     Vec2 size = {100, 100});

// Pictures

// A sprite of the ui atlas at its own size, or `zoom` times that.
engine::Sprite& Image(SceneObject& parent, std::string name, std::string_view sprite,
                      Vec2 position = {}, float zoom = 1);
// A nine-sliced sprite stretched to a size.
engine::Sprite& Box(SceneObject& parent, std::string name, std::string_view sprite, Vec2 position,
                    Vec2 size);
engine::Sprite& Tiles(SceneObject& parent, std::string name, std::string_view sprite, Vec2 position,
                      Vec2 size);
// Loops through the frames of an atlas whose names begin with the prefix, such as "coin_f".
engine::SpriteFrames& Animation(SceneObject& parent, std::string name, std::string prefix,
                                Vec2 position = {}, float zoom = 1, std::string_view atlas = "ui");

// Texts

// Sizes of 48, 72 and 96 are the sharpest; 36 is the smallest that reads well.
struct TextStyle {
  int size = 48;
  Color color = kInk;
  bool outlined = false;
  engine::TextAlignment alignment = engine::TextAlignment::Center;
  engine::FontRole font = engine::FontRole::Normal;

  constexpr TextStyle Sized(int value) const { return {value, color, outlined, alignment, font}; }
  constexpr TextStyle In(Color value) const { return {size, value, outlined, alignment, font}; }
  constexpr TextStyle Left() const {
    return {size, color, outlined, engine::TextAlignment::Left, font};
  }
  constexpr TextStyle Right() const {
    return {size, color, outlined, engine::TextAlignment::Right, font};
  }
};

// On cream.
inline constexpr TextStyle Body{};
inline constexpr TextStyle Caption{.size = 36, .color = kBrown};
// On colour, wood or the meadow.
inline constexpr TextStyle Bright{.color = engine::kWhite, .outlined = true};
inline constexpr TextStyle Heading{
    .size = 72, .color = engine::kWhite, .outlined = true, .font = engine::FontRole::Header};
inline constexpr TextStyle Number{
    .color = engine::kWhite, .outlined = true, .font = engine::FontRole::Number};

// The position is the middle of the box, inside which the text wraps and shrinks.
engine::Label& Text(SceneObject& parent, std::string name, std::string text, Vec2 position,
                    Vec2 box, const TextStyle& style = Body);
// Follows a key of the player's data ("WAVE"), through a format ("x{0}") or a format's key.
engine::Label& BoundText(SceneObject& parent, std::string name, std::string dataKey,
                         std::string format, Vec2 position, Vec2 box, const TextStyle& style);
// The same for a whole number, which counts its way to each new value.
engine::Label& CountedText(SceneObject& parent, std::string name, std::string dataKey,
                           std::string format, Vec2 position, Vec2 box, const TextStyle& style);
// Follows a whole number grouped in thousands ("12,345"), alone or through a format's key.
engine::Label& BoundNumber(SceneObject& parent, std::string name, std::string dataKey,
                           std::string formatKey, Vec2 position, Vec2 box, const TextStyle& style);

// Controls. Name each after its panel's field: playtest taps it by that name.

struct ButtonStyle {
  const char* sprite;
  TextStyle text = Bright;
};

inline constexpr ButtonStyle Primary{"button-green"};
inline constexpr ButtonStyle Accent{"button-orange"};
inline constexpr ButtonStyle Secondary{"button-blue"};
inline constexpr ButtonStyle Danger{"button-red"};
inline constexpr ButtonStyle Plain{"button-cream", Body};

inline const Vec2 kButtonSize{480, 128};
inline const Vec2 kIconButtonSize{128, 128};

// With an icon, the text stands to its right.
engine::Button& Button(SceneObject& parent, std::string name, std::string text, Vec2 position,
                       const ButtonStyle& style = Primary, Vec2 size = kButtonSize,
                       std::string_view icon = {});
engine::Button& IconButton(SceneObject& parent, std::string name, std::string_view icon,
                           Vec2 position, const ButtonStyle& style = Secondary,
                           Vec2 size = kIconButtonSize);
// A button with nothing on it yet; add to its Face.
engine::Button& BlankButton(SceneObject& parent, std::string name, Vec2 position, Vec2 size,
                            const ButtonStyle& style = Primary);
// A button that shows nothing but what is added to its Face.
engine::Button& TapArea(SceneObject& parent, std::string name, Vec2 position, Vec2 size);
// What squashes when the button is pressed, centred above its lip.
SceneObject& Face(engine::Button& button);

// A square button that shows `icon` while on and `icon`-off while off.
engine::Toggle& IconToggle(SceneObject& parent, std::string name, const std::string& icon,
                           Vec2 position);
// `fill` is one of the "bar-" sprites.
engine::ProgressBar& Bar(SceneObject& parent, std::string name, std::string_view fill,
                         Vec2 position, Vec2 size);
// The red NEW mark; the small one is for tight corners.
engine::Sprite& NewBadge(SceneObject& parent, std::string name, Vec2 position, bool small = false);
// A coin and a number on a dark pill. The label is for the caller to fill.
engine::Label& CoinPill(SceneObject& parent, std::string name, Vec2 position);
// A CoinPill that follows the player's coins, grouped in thousands.
engine::Label& CoinCounter(SceneObject& parent, Vec2 position);

// Life. Each takes over one property of the object for as long as it is on.

void Pulse(SceneObject& object, float peakScale = 1.08f, float seconds = 0.5f);
void Bob(SceneObject& object, float height = 12, float seconds = 0.7f);
void Spin(SceneObject& object, float secondsPerTurn = 12);

// Sound

// Plays an effect each time the object is switched on.
void SoundOnShow(SceneObject& object, std::string itemId);
// Replaces the control's click.
void SetClickSound(engine::Control& control, std::string itemId);
// Starts a tune with the object, unless it is playing already.
void Music(SceneObject& object, std::string itemId);

}  // namespace kit
