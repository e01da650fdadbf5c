/*
 * Looks up the text of a key and hands it to the label or sprite on the same object. A language
 * change, a new key and a new argument all lead through Localize to SetValue, which records what
 * was last shown.
 */
#include "presentation/widgets/widget_localize2.h"

#include "engine/text/localization.h"
#include "engine/ui/text_input.h"
#include "storage/language/localization2.h"

namespace Jorvu {

void WidgetLocalize2::OnCreate() {
  engine::Localization::onChanged().Add({this, &WidgetLocalize2::Localize});
  Localize();
}

void WidgetLocalize2::SetKey(std::string newKey) {
  key = std::move(newKey);
  Localize();
}

void WidgetLocalize2::SetText(const std::string& argument) {
  if (key.empty()) return;
  keyValue = argument;
  Localize();
}

void WidgetLocalize2::Localize() {
  if (key.empty()) return;
  if (!key.starts_with('@')) key.insert(0, 1, '@');
  // The argument follows a bar: "@a.b" with "5" asks for "@a.b|5". It stays in force when SetKey
  // changes the key.
  const std::string localized = Localization2::Get(keyValue.empty() ? key : key + "|" + keyValue);
  if (!IsSet(localized)) SetValue(localized);
}

void WidgetLocalize2::SetValue(const std::string& newValue) {
  if (newValue.empty()) return;
  if (auto* label = object().Get<engine::Label>()) {
    auto* input = object().GetInParents<engine::TextInput>();
    input && input->label == label ? input->SetDefaultText(newValue) : label->SetText(newValue);
  } else if (auto* sprite = object().Get<engine::Sprite>()) {
    auto* button = object().GetInParents<engine::Button>();
    // The button holds its own name for the normal look, which has to change too, or the button
    // could bring the old sprite back.
    if (button && button->tweenTarget == &object()) button->normalSprite = newValue;
    sprite->SetSpriteName(newValue);
    sprite->MakePixelPerfect();
  } else {
    return;
  }
  curValue = newValue;
}

}  // namespace Jorvu
