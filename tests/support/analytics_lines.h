#pragma once

#include <string>
#include <vector>

// Empties the run's analytics file and answers what it held. An event reads
// "AD_END name=sticker success=1"; any other line reads as its type and its fields, such as
// "[user] id=local-player".
std::vector<std::string> TakeAnalyticsLines();
