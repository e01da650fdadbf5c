#pragma once

#include <string>

#include "engine/net/web_request.h"
#include "engine/scene/component.h"

namespace Jorvu {

class ScreenShotMaker;

// Posts log lines and reports to a build server, for test builds. No scene of the game carries one.
class DebugControl : public engine::Component {
 public:
  // The one created last; null once that is gone.
  static DebugControl* instance();

  // These write to the log, and post the line too when there is an instance.
  static void Log(const std::string& data);
  static void LogWarning(const std::string& data);
  static void LogError(const std::string& data);
  void Log(const std::string& type, const std::string& data);

  // The callback gets whether the server answered with anything; a failed post is only logged.
  void Report(const std::string& data, bool withScreen, engine::Callback<bool> callback = {});
  void _Report(engine::WebForm form, engine::Callback<bool> callback = {});
  void SetCaptureTool(ScreenShotMaker* tool);

  std::string gameId;
  std::string url = "https://build.example.com/_upload.php";

 protected:
  void OnCreate() override;

 private:
  void AddIdentity(engine::WebForm& form) const;
  engine::Routine Post(engine::WebForm form, engine::Callback<bool> callback);

  engine::Ref<ScreenShotMaker> captureTool;
};

namespace ProcessUtil {

// Runs a program without a shell and logs how it went; it succeeds by printing "1". The arguments
// are split at blanks, except inside double quotes.
void CallExternalProgram(const std::string& program, const std::string& arguments);

}  // namespace ProcessUtil

// The log of a web page, which a desktop does not have.
namespace WebPlayerDebug {

inline void Log(const std::string& /*msg*/) {}
inline void LogWarning(const std::string& /*msg*/) {}
inline void LogError(const std::string& /*msg*/) {}

}  // namespace WebPlayerDebug

}  // namespace Jorvu
