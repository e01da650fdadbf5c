#pragma once

#include "baker/source.h"

namespace baker {

// The message with which the action stops the bake; empty when it does not.
template <typename Action>
std::string ErrorOf(Action action) {
  try {
    action();
  } catch (const BakeError& error) {
    return error.what();
  }
  return "";
}

}  // namespace baker
