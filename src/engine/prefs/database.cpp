#include "engine/prefs/database.h"

#include <fmt/core.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>

#include "engine/base/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr uintmax_t kSmallestPage = 512;
constexpr int kBusyTimeoutMs = 250;

// A missing file counts as empty; a file that cannot be examined must not.
uintmax_t SizeOf(const std::string& path) {
  std::error_code error;
  const uintmax_t size = fs::file_size(path, error);
  if (!error) return size;
  if (error == std::errc::no_such_file_or_directory) return 0;
  throw DatabaseError(error.message(), error == std::errc::is_a_directory);
}

std::string FileUri(const std::string& path) {
  std::string uri = "file:";
  for (const unsigned char c : fs::absolute(path).lexically_normal().string()) {
    uri += std::isalnum(c) ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
  }
  return uri;
}

int Bind(sqlite3_stmt* statement, int place, const Database::Value& value) {
  if (const auto* whole = std::get_if<int64_t>(&value)) {
    return sqlite3_bind_int64(statement, place, *whole);
  }
  if (const auto* real = std::get_if<double>(&value)) {
    return sqlite3_bind_double(statement, place, *real);
  }
  if (const auto* text = std::get_if<std::string>(&value)) {
    return sqlite3_bind_text64(statement, place, text->data(), text->size(), SQLITE_STATIC,
                               SQLITE_UTF8);
  }
  return sqlite3_bind_null(statement, place);
}

Database::Value Column(sqlite3_stmt* statement, int index) {
  switch (sqlite3_column_type(statement, index)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return static_cast<int64_t>(sqlite3_column_int64(statement, index));
    case SQLITE_FLOAT: return sqlite3_column_double(statement, index);
    default:
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, index));
      return bytes ? std::string(bytes, sqlite3_column_bytes(statement, index)) : std::string();
  }
}

}  // namespace

Database::Database(const std::string& name, int flags) : connection(nullptr, sqlite3_close) {
  sqlite3* opened = nullptr;
  const int result = sqlite3_open_v2(name.c_str(), &opened, flags, nullptr);
  connection.reset(opened);
  Check(result);
  // What a file's schema holds runs inside our statements; no file of the folder may decide that.
  for (const int option : {SQLITE_DBCONFIG_DEFENSIVE, SQLITE_DBCONFIG_TRUSTED_SCHEMA,
                           SQLITE_DBCONFIG_ENABLE_TRIGGER, SQLITE_DBCONFIG_ENABLE_VIEW}) {
    const int on = option == SQLITE_DBCONFIG_DEFENSIVE ? 1 : 0;
    sqlite3_db_config(connection.get(), option, on, nullptr);
  }
  Run("PRAGMA cell_size_check = ON");
}

Database Database::Open(const std::string& path) {
  Database database(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW);
  // Reading on would leave read-only logs behind, which stay in the way once the file is writable.
  if (sqlite3_db_readonly(database.connection.get(), "main")) {
    throw DatabaseError("it is read-only", false);
  }
  sqlite3_busy_timeout(database.connection.get(), kBusyTimeoutMs);
  database.Run("PRAGMA journal_mode = WAL");
  database.Run("PRAGMA synchronous = FULL");
  return database;
}

Database Database::Open(const std::string& path, const Schema& schema) {
  std::error_code error;
  if (fs::symlink_status(path, error).type() == fs::file_type::not_found) {
    const std::string fresh = path + ".new";
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(fresh + suffix, error);
    {
      // With a rollback journal every commit is in the file itself by the time it closes.
      Database made(fresh, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW);
      made.Run("PRAGMA synchronous = FULL");
      made.Make(schema);
      made.Run("PRAGMA journal_mode = WAL");
    }
    fs::rename(fresh, path, error);
    if (error) throw DatabaseError("it cannot be made: " + error.message(), false);
  }
  Database database = Open(path);
  database.Make(schema);
  return database;
}

// An ordinary reader makes a log and a shared index beside the file. With no log to replay the file
// can be read as immutable; with one, exclusive mode keeps the index in memory.
Database Database::OpenUntouched(const std::string& path) {
  const bool hasLog = SizeOf(path + "-wal") > 0;
  Database database(FileUri(path) + (hasLog ? "?vfs=unix-none" : "?immutable=1"),
                    SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW);
  sqlite3_db_config(database.connection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  database.Run("PRAGMA locking_mode = EXCLUSIVE");
  return database;
}

Database::Reading Database::ReadOrSetAside(const std::string& path, const Schema& schema,
                                           const std::function<void(Database&)>& read) {
  try {
    std::error_code error;
    const fs::file_type type = fs::symlink_status(path, error).type();
    if (type != fs::file_type::regular && type != fs::file_type::not_found &&
        type != fs::file_type::directory) {
      throw DatabaseError("it is not a file", true);
    }
    const uintmax_t size = SizeOf(path);
    if (size == 0 && SizeOf(path + "-wal") == 0) {
      if (type == fs::file_type::not_found) return Reading::NoFile;
      throw DatabaseError("it is empty", true);
    }
    // SQLite would take a stump for a new file and delete the log beside it.
    if (size < kSmallestPage) throw DatabaseError("it is cut short", true);
    bool hasExtras = false;
    {
      Database database = OpenUntouched(path);
      if (database.Run("PRAGMA quick_check(1)") != std::vector<Row>{{"ok"}}) {
        throw DatabaseError("it fails its integrity check", true);
      }
      hasExtras = database.ExpectSchema(schema, false);
      // None of the extras can run: the connection takes no trigger, view or schema code.
      read(database);
    }
    if (!hasExtras) return Reading::Read;
    Log::Error(fmt::format(
        "{} holds tables, indexes, views or triggers that the game never makes. What the game "
        "wrote was read, and the file was moved to {}",
        path, SetAside(path)));
    return Reading::ReadAndSetAside;
  } catch (const DatabaseError& error) {
    if (!error.isDamage) throw;
    Log::Error(
        fmt::format("{} is damaged ({}) and was moved to {}", path, error.what(), SetAside(path)));
    return Reading::NoFile;
  }
}

std::string Database::SetAside(const std::string& path) {
  const fs::path file(path);
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const std::string stem = file.filename().string() + ".damaged-";
  // Numbered from the newest copy on, so that the highest numbers are always the latest.
  std::vector<std::pair<int, fs::path>> copies;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(stem)) continue;
    int number = 0;
    const char* end = name.data() + name.size();
    const auto [rest, failure] = std::from_chars(name.data() + stem.size(), end, number);
    if (failure == std::errc() && (rest == end || *rest == '-')) copies.emplace_back(number, entry);
  }
  int newest = 0;
  for (const auto& copy : copies) newest = std::max(newest, copy.first);
  const int number = newest + 1;
  const std::string aside = fmt::format("{}.damaged-{}", path, number);

  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    fs::rename(path + suffix, aside + suffix, error);
    if (error && error != std::errc::no_such_file_or_directory) {
      throw DatabaseError("it is damaged and cannot be moved aside: " + error.message(), false);
    }
  }
  // Damage that comes back on every start must not fill the disk with copies.
  for (const auto& [older, copy] : copies) {
    if (older <= number - kKeptDamagedCopies) fs::remove(copy, error);
  }
  return aside;
}

std::vector<Database::Row> Database::Run(const char* sql, std::initializer_list<Value> arguments) {
  std::vector<Row> rows;
  ForEach(sql, arguments, [&](Row& row) { rows.push_back(std::move(row)); });
  return rows;
}

void Database::ForEach(const char* sql, std::initializer_list<Value> arguments,
                       const std::function<void(Row&)>& each) {
  sqlite3_stmt* statement = nullptr;
  Check(sqlite3_prepare_v2(connection.get(), sql, -1, &statement, nullptr));
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(statement, sqlite3_finalize);
  int place = 0;
  for (const Value& argument : arguments) Check(Bind(statement, ++place, argument));

  int result = SQLITE_OK;
  while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
    Row row;
    for (int i = 0; i < sqlite3_column_count(statement); ++i) row.push_back(Column(statement, i));
    each(row);
  }
  Check(result);
}

void Database::Make(const Schema& schema) {
  if (ExpectSchema(schema, true)) throw DatabaseError("it holds SQL of its own", true);
  for (const char* statement : schema) Run(statement);
}

bool Database::ExpectSchema(const Schema& schema, bool emptyIsSound) {
  static constexpr const char* kContent =
      "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name";
  const std::vector<Row> content = Run(kContent);
  if (content.empty() && emptyIsSound) return false;
  if (content.empty()) throw DatabaseError("it holds none of its tables", true);
  Database made(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY);
  for (const char* statement : schema) made.Run(statement);
  const std::vector<Row> own = made.Run(kContent);
  for (const Row& object : own) {
    if (std::find(content.begin(), content.end(), object) == content.end()) {
      throw DatabaseError("its tables are not the game's", true);
    }
  }
  return content.size() > own.size();
}

void Database::Transaction(const std::function<void()>& steps) {
  Run("BEGIN IMMEDIATE");
  try {
    steps();
    Run("COMMIT");
  } catch (...) {
    // Fails harmlessly after the errors on which SQLite has rolled back by itself.
    sqlite3_exec(connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

void Database::Check(int result) const {
  if (result == SQLITE_OK || result == SQLITE_DONE) return;
  // The statements are fixed texts, so a plain error means that the tables are not ours.
  const bool isDamage =
      result == SQLITE_CORRUPT || result == SQLITE_NOTADB || result == SQLITE_ERROR;
  throw DatabaseError(sqlite3_errmsg(connection.get()), isDamage);
}

}  // namespace engine
