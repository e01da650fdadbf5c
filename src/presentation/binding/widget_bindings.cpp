/*
 * Turns changes of bound data into widget updates. A new value is inverted, formatted or parsed as
 * its binding requires, then set on the widget directly or handed to a tween that counts towards
 * it. The first value goes to the tween with a duration of 0, and later ones start from what is on
 * show.
 */
#include "presentation/binding/widget_bindings.h"

#include <algorithm>
#include <cmath>

#include "core/text/number_text.h"
#include "engine/text/localization.h"
#include "presentation/tween/counting_tweens.h"
#include "presentation/widgets/screen_fitting.h"
#include "presentation/widgets/widget_extension.h"
#include "storage/language/localization2.h"

namespace Jorvu {
namespace {

std::string Fill(const std::string& format, const engine::FormatArg& value) {
  if (format.empty()) return value.ToText();
  return engine::Format(format.starts_with('@') ? Localization2::Get(format) : format, value);
}

}  // namespace

void BindWidgetButton::Apply(bool wish) {
  if (controlType == ControlType::toggleEnable) {
    uiButton->SetInteractable(wish);
  } else {
    uiButton->object().SetActive(wish);
  }
}

void BindUISpan::Apply(bool wish) { uiSpan->Apply(wish); }

// With 100 per duration of 1, a change of -250 takes 2.5 seconds, cut to 2.1, and a change of 10
// takes 0.1, raised to 0.3. The upper limit is applied last, so it wins if the two conflict.
float BindingPace::SecondsFor(float change) const {
  float seconds = duration * (amountPerDuration > 0 ? std::abs(change) / amountPerDuration : 1);
  if (durationMin > 0) seconds = std::max(durationMin, seconds);
  if (durationMax > 0) seconds = std::min(durationMax, seconds);
  return seconds;
}

void BindWidgetLabel::OnAwake() {
  engine::Localization::onChanged().Add({this, [this] {
                                           if (!isInited) return;
                                           if (!tweenLabel) return Show();
                                           // Samples the counter where it stands, so a language
                                           // change does not restart a running count.
                                           tweenLabel->Sample(tweenLabel->factor(), false);
                                         }});
}

void BindWidgetLabel::OnValueChanged(const std::string& value) {
  text = value;
  Show();
  // Set after Show, which reads it to recognise the first value.
  isInited = true;
}

void BindWidgetLabel::Show() {
  // Empty text counts as 0. Text that is not a whole number bypasses the counter.
  const std::optional<int> target = text.empty() ? 0 : TryParseNumber<int>(text);
  if (!tweenLabel || !target) return uiLabel->SetText(Fill(format, text));
  const int shown = isInited ? tweenLabel->currentCount() : *target;
  // Converted before subtracting, since the difference of two ints can overflow.
  const float change = static_cast<float>(*target) - static_cast<float>(shown);
  TweenLabelCounter::Begin(tweenLabel->object(), isInited ? SecondsFor(change) : 0, shown, *target);
}

void BindWidgetProgressBar::OnValueChanged(const float& value) {
  const float target = engine::Clamp01(reversed ? 1 - value : value);
  if (!tweenProgress) return uiProgress->SetValue(target);
  const bool isFirst = !std::exchange(isInited, true);
  // Starting from the bar's present value lets a new target take over in the middle of a tween.
  const float shown = isFirst ? target : uiProgress->value();
  TweenProgressBar::Begin(tweenProgress->object(), isFirst ? 0 : SecondsFor(target - shown), shown,
                          target);
}

std::string BindWidgetSprite::GetSpriteName(const std::string& id,
                                            const std::string& nameFormat) const {
  // Text that does not parse is filled in as it is.
  const auto number = isNumeric && !nameFormat.empty() ? TryParseNumber<int>(id) : std::nullopt;
  return number ? Fill(nameFormat, *number) : Fill(nameFormat, id);
}

std::string BindWidgetSprite::GetSpriteName(int id, const std::string& nameFormat) const {
  return GetSpriteName(std::to_string(id), nameFormat);
}

void BindWidgetSprite::OnValueChanged(const std::string& value) {
  const std::string name = GetSpriteName(value, format);
  // The sprite is touched only when the name differs from the last one computed here.
  if (std::exchange(spriteName, name) != name)
    WidgetExtension::ChangeSprite(*uiSprite, name, pixelPerfect);
}

void BindingInfo::Load(const engine::DataNode& node) {
  name = node["name"].As<std::string>();
  node.Read("type", type);
}

// The first entry wins among duplicates. The pointer leads into properties and is good only until
// that list changes.
const BindingInfo* BindingInfos::operator[](std::string_view name) const {
  for (const BindingInfo& info : properties) {
    if (info.name == name) return &info;
  }
  return nullptr;
}

}  // namespace Jorvu
