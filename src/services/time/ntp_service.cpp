#include "services/time/ntp_service.h"

#include "core/text/string_util.h"
#include "storage/prefs/encrypted_player_prefs.h"

namespace Jorvu {

void NTPService::Init() {
  scores.clear();
  const std::string stored = EncryptedPlayerPrefs::GetString(NTP_SERVER_SCORE);
  for (const std::string& record : StringUtil::Split(stored, '|')) {
    const std::vector<std::string> parts = StringUtil::Split(record, ':');
    if (parts.size() != 2) continue;
    if (const auto score = TryParseNumber<int>(parts[1])) scores.emplace_back(parts[0], *score);
  }
}

}  // namespace Jorvu
