#pragma once

#include <string>

#include "engine/ui/label.h"

namespace Jorvu {

// A named look for text, as a design tool would record it. Nothing applies it to a label, and it
// can describe more than a label can draw.
struct WidgetLabelStyle {
  enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
  enum class Modifier { None, ToUppercase, ToLowercase };

  std::string name;
  engine::FontRole font = engine::FontRole::Normal;
  const engine::Font* fontObject = nullptr;
  int fontSize = 16;
  FontStyle fontStyle = FontStyle::Normal;
  engine::Color fontColor = engine::kBlack;
  engine::TextAlignment alignment = engine::TextAlignment::Center;

  bool useFloatSpacing = false;
  int spacingX = 0, spacingY = 0;
  float floatSpacingX = 0, floatSpacingY = 0;

  bool useGradient = false;
  engine::Color gradientTop = engine::kWhite;
  engine::Color gradientBottom{0.7f, 0.7f, 0.7f, 1};

  engine::TextEffect effectStyle = engine::TextEffect::None;
  engine::Color effectColor = engine::kBlack;
  engine::Vec2 effectDistance{1, 1};

  Modifier modifier = Modifier::None;
  engine::Label::Overflow overflow = engine::Label::Overflow::Shrink;
  bool overflowEllipsis = false;
  int overflowWidth = 0, overflowHeight = 0;
};

// Marks a label as one that a WidgetLabelStyle describes. It behaves as any other label.
class UIStylizedLabel : public engine::Label {};

}  // namespace Jorvu
