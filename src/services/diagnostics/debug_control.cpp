#include "services/diagnostics/debug_control.h"

#include <iomanip>
#include <sstream>
#include <stdexcept>

#include "core/text/number_text.h"
#include "core/timing/task.h"
#include "engine/device/device.h"
#include "engine/device/program.h"
#include "presentation/navigation/navigation_controller.h"
#include "services/diagnostics/screen_shot_maker.h"
#include "services/http/request_util.h"
#include "storage/convert/convert_util.h"
#include "storage/device/device_util.h"
#include "storage/time/time_util.h"

namespace Jorvu {
namespace {

void LogAndPost(engine::LogType level, const char* type, const std::string& data) {
  engine::Log::Write(level, data);
  if (DebugControl* control = DebugControl::instance()) control->Log(type, data);
}

// The English name of the device's language, as a person reading the report would say it.
std::string SystemLanguageName() {
  static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
      {"af", "Afrikaans"}, {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
      {"ca", "Catalan"},   {"cs", "Czech"},      {"da", "Danish"},     {"de", "German"},
      {"el", "Greek"},     {"en", "English"},    {"es", "Spanish"},    {"et", "Estonian"},
      {"eu", "Basque"},    {"fa", "Persian"},    {"fi", "Finnish"},    {"fo", "Faroese"},
      {"fr", "French"},    {"he", "Hebrew"},     {"hi", "Hindi"},      {"hr", "Croatian"},
      {"hu", "Hungarian"}, {"id", "Indonesian"}, {"is", "Icelandic"},  {"it", "Italian"},
      {"ja", "Japanese"},  {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},
      {"ms", "Malay"},     {"nb", "Norwegian"},  {"nl", "Dutch"},      {"nn", "Norwegian"},
      {"no", "Norwegian"}, {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},
      {"ru", "Russian"},   {"sk", "Slovak"},     {"sl", "Slovenian"},  {"sr", "Serbian"},
      {"sv", "Swedish"},   {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},
      {"vi", "Vietnamese"}};
  const engine::Device::Locale locale = engine::Device::locale();
  // Past the code may come a script, such as "zh_Hant".
  const std::string_view code =
      std::string_view(locale.language).substr(0, locale.language.find('_'));
  if (code == "zh") {
    const bool traditional = locale.language.ends_with("Hant") || locale.country == "TW" ||
                             locale.country == "HK" || locale.country == "MO";
    return traditional ? "Chinese (Traditional)" : "Chinese (Simplified)";
  }
  for (const auto& [known, name] : kNames) {
    if (known == code) return std::string(name);
  }
  return "Unknown";
}

void AddDeviceFields(engine::WebForm& form) {
  const engine::Device::Package& package = engine::Device::package();
  const std::pair<const char*, std::string> fields[] = {
      {"engine_ver", package.version},
      {"engine_build_guid",
       ConvertUtil::MD5(engine::Format("{0} {1}", package.version, package.buildNumber))},
      {"platform", engine::Device::operatingSystem()},
      {"identifier", package.id},
      {"installer_name", ""},
      {"product_name", package.name},
      {"version", package.version},
      {"install_mode", "DeveloperBuild"},
      {"sandbox_type", "NotSandboxed"},
      {"app_id", DeviceUtil::GetApplicationID()},
      {"app_name", DeviceUtil::GetApplicationName()},
      {"app_ver", DeviceUtil::GetApplicationVersion()},
      {"country", DeviceUtil::GetCountryCode()},
      {"sys_language", SystemLanguageName()},
      {"usr_language", DeviceUtil::GetLanguageCode()},
      {"currency", DeviceUtil::GetCurrencyCode()},
      {"timezone", DeviceUtil::GetTimeZoneId()}};
  for (const auto& [name, value] : fields) form.AddField(name, value);
}

}  // namespace

DebugControl* DebugControl::instance() { return engine::PerRun<engine::Ref<DebugControl>>(); }
void DebugControl::OnCreate() { engine::PerRun<engine::Ref<DebugControl>>() = this; }
void DebugControl::SetCaptureTool(ScreenShotMaker* tool) { captureTool = tool; }

void DebugControl::Log(const std::string& data) { LogAndPost(engine::LogType::Info, "L", data); }
void DebugControl::LogWarning(const std::string& data) {
  LogAndPost(engine::LogType::Warning, "W", data);
}
void DebugControl::LogError(const std::string& data) {
  LogAndPost(engine::LogType::Error, "E", data);
}

void DebugControl::AddIdentity(engine::WebForm& form) const {
  form.AddField("game_id", gameId);
  form.AddField("uid", DeviceUtil::GetUniqueIdentifier());
  form.AddField("aid", DeviceUtil::GetAdvertisingIdentifier());
}

void DebugControl::Log(const std::string& type, const std::string& data) {
  engine::WebForm form;
  form.AddField("_SL_", 1);
  AddIdentity(form);
  form.AddField("time", TimeUtil::GetTimeStamp());
  form.AddField("data", type + ": " + data);
  _Report(std::move(form));
}

void DebugControl::Report(const std::string& data, bool withScreen,
                          engine::Callback<bool> callback) {
  engine::WebForm form;
  AddIdentity(form);
  AddDeviceFields(form);
  form.AddField("time", TimeUtil::GetTimeStamp());
  if (UINavigationController::instance()) {
    form.AddField("history_ui_nav", UINavigationController::GetNavigationHistoryLog());
    form.AddField("history_ui_scene", UINavigationController::GetSceneHistoryLog());
    form.AddField("history_ui_panel", UINavigationController::GetPanelHistoryLog());
  }
  form.AddField("data", data);
  if (!withScreen || !captureTool || !captureTool->isEnabled())
    return _Report(std::move(form), std::move(callback));
  captureTool->TakeScreenShot(
      {this, [this, form, callback](const engine::Texture& picture) mutable {
         form.AddFile("screen", picture.EncodePng(),
                      engine::Format("screen_{0}.png", TimeUtil::GetTimeStamp()), "image/png");
         if (captureTool) captureTool->Clear();
         _Report(std::move(form), callback);
       }});
}

void DebugControl::_Report(engine::WebForm form, engine::Callback<bool> callback) {
  Task(*this, Post(std::move(form), std::move(callback)));
}

engine::Routine DebugControl::Post(engine::WebForm form, engine::Callback<bool> callback) {
  const Download upload = RequestUtil::ByteAsync(url, lifeline(), form);
  co_yield upload.Completion();
  try {
    callback(!upload.Result().empty());
  } catch (const std::runtime_error& error) {
    engine::Log::Warning(std::string("[JORVU::DebugControl] _Report:: ") + error.what());
  }
}

void ProcessUtil::CallExternalProgram(const std::string& program, const std::string& arguments) {
  engine::Log::Warning("[CALL External Program] " + program + " " + arguments);
  std::vector<std::string> words;
  std::istringstream line(arguments);
  for (std::string word; line >> std::quoted(word);) words.push_back(word);
  try {
    const engine::ProgramOutput output = engine::RunProgram(program, std::move(words));
    const std::string out(TrimBlanks(output.out)), err(TrimBlanks(output.err));
    if (!err.empty()) engine::Log::Error(err + "\n\n");
    engine::Log::Warning(out == "1" ? "SUCCESS" : "FAIL\n\n" + out + "\n\n");
  } catch (const std::runtime_error& error) {
    engine::Log::Error(error.what());
  }
}

}  // namespace Jorvu
