#pragma once

#include <string>

#include "engine/ui/controls.h"
#include "engine/ui/label.h"

namespace engine {

// One line that takes what is typed after its object's tap area has been pressed. Its label shows
// the default text while the line is empty.
class TextInput : public Control, public PointerHandler {
 public:
  const std::string& value() const { return typed; }
  const std::string& defaultText() const { return hint; }
  void SetDefaultText(std::string text);

  // A backspace character takes the last character away.
  void OnInput(const std::string& text) override;
  void OnSubmit() override { onSubmit(); }

  Ref<Label> label;
  Event<> onSubmit;

 protected:
  void OnCreate() override { Show(); }

 private:
  void Show();

  std::string typed, hint;
};

}  // namespace engine
