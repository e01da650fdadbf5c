/*
 * Plain data holders with no behaviour beyond construction: whoever attaches one fills in its
 * fields, and the tool reads them back. Defaults stand for the ordinary presentation, so a record
 * need name only what differs.
 */
#pragma once

#include <optional>
#include <string>
#include <typeindex>
#include <utility>

// Records that tell an editing tool how to present a field or a method. A running game never reads
// them.
namespace Jorvu {

struct ConstantFieldAttribute {};
struct DetailInfoAttribute {};
struct EnumFlagButtonAttribute {};

struct DividerAttribute {
  std::string header;
  std::string subtitle;
};

struct EmbedInspectorAttribute {
  bool embeded = true;
};

// Offers a method as a button.
struct ExposeMethodInEditorAttribute {
  // The constructors' {} defaults give the enumerator with value 0, so in both enums 0 has to
  // remain the neutral choice.
  enum class Mode { AlwaysEnabled = 0, EnabledInPlayMode = 1, DisabledInPlayMode = 2 };
  enum class Spacing { None = 0, Before = 1, After = 2 };

  ExposeMethodInEditorAttribute() = default;
  explicit ExposeMethodInEditorAttribute(Mode mode) : mode(mode) {}
  explicit ExposeMethodInEditorAttribute(Spacing spacing) : spacing(spacing) {}
  explicit ExposeMethodInEditorAttribute(std::string name, Mode mode = {}, Spacing spacing = {})
      : name(std::move(name)), mode(mode), spacing(spacing) {}
  // Lets a name be combined with a spacing without spelling out a mode.
  ExposeMethodInEditorAttribute(std::string name, Spacing spacing)
      : name(std::move(name)), spacing(spacing) {}

  // Empty when no name was given, which differs from an empty name.
  std::optional<std::string> name;
  Mode mode = Mode::AlwaysEnabled;
  Spacing spacing = Spacing::None;
};

struct FloatRangeAttribute {
  float minLimit;
  float maxLimit;
};

struct IntRangeAttribute {
  int minLimit;
  int maxLimit;
};

// std::type_index has no default constructor, so this record cannot be made without naming a type.
struct InspectorTypeEnforcerAttribute {
  std::type_index enforcedType;
};

struct PopupConstantsAttribute {
  std::type_index type;
};

struct RenameAttribute {
  std::string name;
};

struct ReorderableAttribute {
  std::string header;
  bool isZeroIndex = true;
  bool isSingleLine = false;
  bool showIndexOnly = true;
};

}  // namespace Jorvu
