#pragma once

#include <string>

#include "engine/scene/component.h"

namespace Jorvu {

// Keeps the label or sprite on its object in the current language.
class WidgetLocalize2 : public engine::Component {
 public:
  const std::string& text() const { return key; }
  // Shows another key from now on.
  void SetKey(std::string newKey);
  // Fills the key's text, as a format, with this argument.
  void SetText(const std::string& argument);

  const std::string& value() const { return curValue; }
  // The label's text (for a text input, its default text) or the sprite's name. The empty text is
  // ignored.
  void SetValue(const std::string& newValue);
  bool IsSet(const std::string& other) const { return curValue == other; }

  // With or without its "@". An empty key leaves the widget alone.
  std::string key;
  std::string keyValue;

 protected:
  void OnCreate() override;

 private:
  void Localize();

  std::string curValue;
};

}  // namespace Jorvu
