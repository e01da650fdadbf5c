#pragma once

#include <map>
#include <vector>

#include "baker/image.h"
#include "baker/source.h"

namespace baker {

// The colour that each character of a pixel grid stands for. Its source has one line for each:
// the character, then RRGGBB or RRGGBBAA, then a description.
class Palette {
 public:
  explicit Palette(const std::vector<SourceLine>& source);

  // Fails at `user` when the palette has no such character.
  Color Find(char symbol, const SourceLine& user) const;

 private:
  std::map<char, Color> colors_;
};

}  // namespace baker
