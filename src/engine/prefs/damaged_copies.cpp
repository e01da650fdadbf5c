/*
 * Keeps unusable files by renaming them to numbered names, and later finds, renumbers and deletes
 * such copies. The folder's listing is the only record: Numbers reads it through NumberOf, and
 * Next and Prune work from the result. SetAside and MoveStraysAside each take one number from
 * Next, rename under it and prune last. A failed rename throws a DatabaseError, while a failed
 * deletion is passed over.
 */
#include "engine/prefs/damaged_copies.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <set>

#include "engine/prefs/database.h"
#include "engine/prefs/notices.h"

namespace engine::DamagedCopies {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kInfix = ".damaged-";

fs::path FolderOf(const std::string& path) {
  const fs::path file(path);
  // A bare file name has an empty parent path, which cannot be listed.
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// Each entry of one copy: the file and its logs, as far as they exist.
std::vector<std::string> EntriesOf(const std::string& path, uint64_t number) {
  std::vector<std::string> entries;
  for (const std::string_view suffix : {std::string_view(), std::string_view("-wal"),
                                        std::string_view("-shm"), std::string_view("-journal")}) {
    const std::string name = NameOf(path, number, suffix);
    std::error_code error;
    // The link itself is looked at, so one that points nowhere still counts as an entry.
    if (fs::symlink_status(name, error).type() != fs::file_type::not_found) {
      entries.push_back(name);
    }
  }
  return entries;
}

void Rename(const std::string& from, const std::string& to) {
  std::error_code error;
  fs::rename(from, to, error);
  if (error) throw DatabaseError("it cannot be moved aside: " + DiskReason(error), false, from);
}

}  // namespace

uint64_t NumberOf(std::string_view file, std::string_view name) {
  if (!name.starts_with(file) || !name.substr(file.size()).starts_with(kInfix)) return 0;
  const std::string_view rest = name.substr(file.size() + kInfix.size());
  // One spelling for each number: no sign, no leading zero.
  if (rest.empty() || rest[0] < '1' || rest[0] > '9') return 0;
  uint64_t number = 0;
  const auto [after, failure] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
  // Digits too many for 64 bits come back as a failure, so they give 0 as well.
  if (failure != std::errc() || number > kLargestNumber) return 0;
  // For save.db.damaged-12-wal the parse stops after 12 and leaves -wal, which makes it a log of
  // copy 12; with -old left over, the answer is 0.
  const std::string_view tail(after, static_cast<size_t>(rest.data() + rest.size() - after));
  const bool isOwnTail = tail.empty() || std::find(std::begin(kLogSuffixes), std::end(kLogSuffixes),
                                                   tail) != std::end(kLogSuffixes);
  return isOwnTail ? number : 0;
}

std::string NameOf(const std::string& path, uint64_t number, std::string_view suffix) {
  return fmt::format("{}{}{}{}", path, kInfix, number, suffix);
}

std::vector<uint64_t> Numbers(const std::string& path) {
  const std::string file = fs::path(path).filename().string();
  // A copy and its logs share a number, which the set keeps once, and 10 sorts after 9 as it would
  // not by name. A folder that cannot be opened gives no numbers.
  std::set<uint64_t> numbers;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(FolderOf(path), error)) {
    if (const uint64_t number = NumberOf(file, entry.path().filename().string())) {
      numbers.insert(number);
    }
  }
  return {numbers.begin(), numbers.end()};
}

uint64_t Next(const std::string& path) {
  const std::vector<uint64_t> numbers = Numbers(path);
  if (numbers.empty()) return 1;
  if (numbers.back() < kLargestNumber) return numbers.back() + 1;
  Prune(path);
  // In rising order each copy moves down to a number that the ones before it have left free.
  uint64_t free = 1;
  // Copies 5, 8 and 1000000000000000 become 1, 2 and 3, and the answer is 4. A number is never
  // below its target, so no rename lands on a copy still to be moved.
  for (const uint64_t number : Numbers(path)) {
    for (const std::string& entry : EntriesOf(path, number)) {
      Rename(entry, NameOf(path, free) + entry.substr(NameOf(path, number).size()));
    }
    ++free;
  }
  return free;
}

void Prune(const std::string& path) {
  const std::vector<uint64_t> numbers = Numbers(path);
  // Of five numbers the first two are old. The test keeps the unsigned subtraction from wrapping
  // when there are fewer than kKept.
  const size_t old = numbers.size() > size_t{kKept} ? numbers.size() - kKept : 0;
  for (size_t i = 0; i < old; ++i) {
    for (const std::string& entry : EntriesOf(path, numbers[i])) {
      std::error_code error;
      if (fs::remove(entry, error))
        Notice(LogType::Warning, "Deleted the old damaged copy " + entry);
    }
  }
}

std::string SetAside(const std::string& path) {
  const uint64_t number = Next(path);
  std::error_code error;
  if (fs::symlink_status(path, error).type() != fs::file_type::not_found) {
    Rename(path, NameOf(path, number));
  }
  for (const char* suffix : kLogSuffixes) {
    if (fs::symlink_status(path + suffix, error).type() != fs::file_type::not_found) {
      Rename(path + suffix, NameOf(path, number, suffix));
    }
  }
  // Runs after the renames, so the new copy, which has the highest number, is among those kept.
  Prune(path);
  return NameOf(path, number);
}

int MoveStraysAside(const std::string& path, std::initializer_list<std::string_view> suffixes) {
  uint64_t number = 0;
  int moved = 0;
  for (const std::string_view suffix : suffixes) {
    const std::string name = path + std::string(suffix);
    std::error_code error;
    const fs::file_type type = fs::symlink_status(name, error).type();
    if (error || type == fs::file_type::not_found || type == fs::file_type::regular) continue;
    // Taken at the first stray only, so a call that finds none never lists the folder. Next never
    // answers 0, which can therefore mean not yet taken.
    if (number == 0) number = Next(path);
    const std::string aside = NameOf(path, number, suffix);
    Rename(name, aside);
    Notice(LogType::Error, fmt::format("{} is not a file and was moved to {}", name, aside));
    ++moved;
  }
  if (moved > 0) Prune(path);
  return moved;
}

int MoveStrayLogsAside(const std::string& path) {
  return MoveStraysAside(path, {"-wal", "-shm", "-journal"});
}

}  // namespace engine::DamagedCopies
