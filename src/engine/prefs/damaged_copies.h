#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The copies that the game keeps of a file it could not use as it was: `NAME.damaged-N`, with the
// file's logs beside it as `NAME.damaged-N-wal` and so on. One number stands for one incident, and
// the highest numbers are the latest. Only names that the game itself writes count: anything else
// in the folder, however it is named, is never numbered, moved or deleted.
namespace engine::DamagedCopies {

// The copies kept of one file; older ones are deleted as a new one is set aside.
inline constexpr int kKept = 3;
// No run of the game could count this high, and the next number can never overflow.
inline constexpr uint64_t kLargestNumber = 1'000'000'000'000'000;
// What SQLite may keep beside a file, in the order in which they are moved.
inline constexpr const char* kLogSuffixes[] = {"-wal", "-shm", "-journal"};

// The number of a copy of `file` (a file name without folder) that `name` is, or of one of its
// logs; 0 when the game never writes that name.
uint64_t NumberOf(std::string_view file, std::string_view name);
// The numbers of the copies of `path` that exist, in rising order.
std::vector<uint64_t> Numbers(const std::string& path);
// The name of copy `number` of `path`, or of its log with the suffix.
std::string NameOf(const std::string& path, uint64_t number, std::string_view suffix = {});
// The number for a new incident. At the top of the range, the copies that are kept are first
// numbered again from 1, so that a new copy never takes the place of an old one.
uint64_t Next(const std::string& path);
// Deletes all but the newest copies that exist. A folder that went aside is only deleted while it
// is empty, since it may hold what someone put there. Each deletion is logged.
void Prune(const std::string& path);

// Renames the file and its logs to a new copy's names, and answers the copy's name.
std::string SetAside(const std::string& path);
// Moves whatever stands at the path with each suffix and is not a plain file (a folder, a link, a
// pipe) aside, all under one new number, names each in the log, and answers how many went. SQLite
// would fail on such an entry, or follow it.
int MoveStraysAside(const std::string& path, std::initializer_list<std::string_view> suffixes);
// The same for the file's own logs.
int MoveStrayLogsAside(const std::string& path);

}  // namespace engine::DamagedCopies
