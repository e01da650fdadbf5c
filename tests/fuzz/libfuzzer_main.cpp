// The entry points for libFuzzer. The build gives each program its TARGET_NAME.

#include <cstdint>

#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Never destroyed: at exit the engine's own statics may have gone first.
  static const FuzzTarget* const target = new FuzzTarget(TARGET_NAME);
  target->Run({reinterpret_cast<const char*>(data), size});
  return 0;
}
