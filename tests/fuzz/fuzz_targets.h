#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/loop/engine.h"

// Stops the fuzzer on this input: a reader broke a promise of its header.
inline void Require(bool holds, const char* promise) {
  if (!holds) throw std::runtime_error(std::string("Broken promise: ") + promise);
}

// False when the step refuses its input with the error that its readers promise for damage; any
// other error goes on to the fuzzer.
template <class Refusal, class Step>
bool Refuses(Step step) {
  try {
    step();
    return false;
  } catch (const Refusal&) {
    return true;
  }
}

// The targets of the game's own files, by name.
const std::map<std::string, void (*)(std::string_view)>& AssetReaders();
// The picture decoders' target, among them.
void Picture(std::string_view input);

// Feeds arbitrary bytes to one of the game's readers of outside data, inside an engine of its own.
// A target is named after its folder of seeds.
class FuzzTarget {
 public:
  // Throws std::out_of_range for an unknown name.
  explicit FuzzTarget(const std::string& name);

  // Throws when the reader breaks a promise of its header, or refuses the input in a way that its
  // callers do not expect. Memory faults are left to the sanitizers.
  void Run(std::string_view input) const { read(input); }

 private:
  void (*read)(std::string_view);
  engine::Engine run;
};
