/*
 * Turns the analytics file into short, comparable lines: it flushes the log, parses it line by
 * line, drops the fields that vary or repeat, and deletes the file so that the next call sees only
 * newer lines.
 */
#include "support/analytics_lines.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/base/run_config.h"
#include "engine/device/analytics_log.h"

namespace {

using Json = nlohmann::ordered_json;

// Nested objects are flattened in file order, without their own key. A value that is neither an
// object nor a string makes get throw.
std::string Listed(const Json& fields) {
  std::string text;
  for (const auto& field : fields.items()) {
    const Json& value = field.value();
    text += value.is_object() ? Listed(value) : " " + field.key() + "=" + value.get<std::string>();
  }
  return text;
}

}  // namespace

std::vector<std::string> TakeAnalyticsLines() {
  engine::AnalyticsFile::Flush();
  const std::string path = engine::CurrentRun().dataFolder + "/" + engine::AnalyticsFile::kName;
  std::vector<std::string> lines;
  std::ifstream file(path);
  for (std::string text; std::getline(file, text);) {
    Json line = Json::parse(text);
    const std::string type = line["type"];
    // The name is copied out before it is erased, or it would show up twice.
    const std::string head = type == "event" ? line["name"].get<std::string>() : "[" + type + "]";
    if (type == "event") line.erase("name");
    for (const char* key : {"time", "service", "type"}) line.erase(key);
    lines.push_back(head + Listed(line));
  }
  std::remove(path.c_str());
  return lines;
}
