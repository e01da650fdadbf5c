/*
 * Holds the process's one FrameReport, made on the first Current call.
 */
#include "engine/base/frame_report.h"

namespace engine {

FrameReport& FrameReport::Current() {
  static FrameReport current;
  return current;
}

}  // namespace engine
