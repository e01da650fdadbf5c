#include "engine/prefs/database.h"

#include <fmt/core.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/prefs/damaged_copies.h"
#include "engine/prefs/table_meaning.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 250;
// As SQLite's own automatic checkpoint, the pages in the log before it is copied into the file.
constexpr int kCheckpointPages = 1000;

// The log is emptied to nothing rather than left to be overwritten later: a log beside a file that
// changed after the log's last write is taken as another file's, and a checkpoint makes just that.
int Checkpoint(void*, sqlite3* connection, const char* name, int pages) {
  if (pages >= kCheckpointPages) {
    sqlite3_wal_checkpoint_v2(connection, name, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  }
  return SQLITE_OK;
}

std::string FileUri(const std::string& path) {
  std::string uri = "file:";
  for (const unsigned char c : fs::absolute(path).lexically_normal().string()) {
    uri += std::isalnum(c) ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
  }
  return uri;
}

// Where a file's header keeps its format numbers, for writing and for reading.
constexpr size_t kVersionsAt = 18;
constexpr size_t kVersionsSize = 2;
// The format number of a file in WAL mode; 1 is a file with a rollback journal.
constexpr char kWalFormat = 2;

std::string VersionsOf(const std::string& path) {
  std::string versions(kVersionsSize, '\0');
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return {};
  const bool read = std::fseek(file, kVersionsAt, SEEK_SET) == 0 &&
                    std::fread(versions.data(), 1, kVersionsSize, file) == kVersionsSize;
  std::fclose(file);
  return read ? versions : std::string();
}

// SQLite writes a file only while its header's format numbers are ones it knows, and it writes 1 or
// 2 itself: a file that claims a later format is read but refused every write, so a save kept in it
// would never take the player's progress again.
bool IsWritableFormat(std::string_view versions) {
  const auto known = [](char version) { return version == 1 || version == kWalFormat; };
  return versions.size() == kVersionsSize && known(versions[0]) && known(versions[1]);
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
    case SQLITE_TEXT: {
      // As UTF-8, whatever the file's own encoding.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
      return text ? std::string(text, sqlite3_column_bytes(statement, index)) : std::string();
    }
    default:
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, index));
      return bytes ? std::string(bytes, sqlite3_column_bytes(statement, index)) : std::string();
  }
}

int CompareBytes(void*, int leftSize, const void* left, int rightSize, const void* right) {
  const int order = std::memcmp(left, right, static_cast<size_t>(std::min(leftSize, rightSize)));
  return order != 0 ? order : leftSize - rightSize;
}

void OnCollationNeeded(void* names, sqlite3* connection, int, const char* name) {
  static_cast<std::vector<std::string>*>(names)->emplace_back(name);
  sqlite3_create_collation(connection, name, SQLITE_UTF8, nullptr, CompareBytes);
}

// The one cause of a failure, in a player's words rather than SQLite's.
std::string Cause(sqlite3* connection, int result, const std::string& path) {
  const int code = result & 0xff;
  const int cause = sqlite3_system_errno(connection);
  const std::string message = sqlite3_errmsg(connection);
  switch (code) {
    case SQLITE_FULL: return "the disk is full";
    case SQLITE_READONLY: return "the folder or the file is read-only";
    case SQLITE_NOTADB: return "it is not a database";
    case SQLITE_CORRUPT:
      return message.starts_with("malformed database schema") ? "its list of tables is damaged"
                                                              : "its content is damaged";
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PERM:
      if (cause == EACCES || cause == EPERM) return "permission to use it is denied";
      if (cause == ENOSPC || cause == EFBIG) return "the disk is full";
      if (cause == EROFS) return "the folder or the file is read-only";
      if (cause == ENOENT) {
        // SQLite tries a file that it may not make once more for reading only, which finds none.
        std::error_code error;
        const fs::path folder = fs::absolute(fs::path(path), error).parent_path();
        if (!fs::is_directory(folder, error)) return "its folder is missing";
        if (access(folder.c_str(), W_OK) != 0) return "the folder or the file is read-only";
        return "it cannot be opened";
      }
      if (cause != 0) return fmt::format("the disk refused it ({})", std::strerror(cause));
      return code == SQLITE_CANTOPEN ? "it cannot be opened" : "the disk refused it";
    default: return message;
  }
}

}  // namespace

std::string DiskReason(const std::error_code& error) {
  if (error == std::errc::no_space_on_device || error == std::errc::file_too_large) {
    return "the disk is full";
  }
  if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted) {
    return "permission to use it is denied";
  }
  if (error == std::errc::read_only_file_system) return "the folder or the file is read-only";
  return error.message();
}

Database::Database(const std::string& path, const std::string& name, int flags)
    : path(path),
      connection(nullptr, sqlite3_close),
      unknownCollations(std::make_unique<std::vector<std::string>>()) {
  sqlite3* opened = nullptr;
  const int result = sqlite3_open_v2(name.c_str(), &opened, flags, nullptr);
  connection.reset(opened);
  sqlite3_extended_result_codes(connection.get(), 1);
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
  DamagedCopies::MoveStrayLogsAside(path);
  Database database(path, path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW);
  // Reading on would leave read-only logs behind, which stay in the way once the file is writable.
  if (sqlite3_db_readonly(database.connection.get(), "main")) {
    throw DatabaseError("the folder or the file is read-only", false, path);
  }
  sqlite3_busy_timeout(database.connection.get(), kBusyTimeoutMs);
  database.Run("PRAGMA journal_mode = WAL");
  database.Run("PRAGMA synchronous = FULL");
  sqlite3_wal_hook(database.connection.get(), Checkpoint, nullptr);
  return database;
}

Database Database::Open(const std::string& path, const Schema& schema) {
  std::error_code error;
  if (fs::symlink_status(path, error).type() == fs::file_type::not_found) {
    Replace(
        path, schema, [](Database&) {}, false);
  }
  Database database = Open(path);
  database.Make(schema);
  return database;
}

Database Database::InMemory() {
  return {":memory:", ":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY};
}

Database Database::FromImage(std::string_view image, const std::string& name, bool writable) {
  Database database(name, ":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY);
  database.imageVersions =
      std::string(image.substr(std::min(image.size(), kVersionsAt), kVersionsSize));
  auto* copy = static_cast<char*>(sqlite3_malloc64(std::max<size_t>(image.size(), 1)));
  if (!copy) throw DatabaseError("there is not enough memory for it", false, name);
  std::memcpy(copy, image.data(), image.size());
  // In memory there is no log to replay, and a file in WAL mode reads the same without one.
  if (image.size() >= kVersionsAt + kVersionsSize) {
    for (size_t at = kVersionsAt; at < kVersionsAt + kVersionsSize; ++at) {
      if (copy[at] == kWalFormat) copy[at] = 1;
    }
  }
  const unsigned flags = SQLITE_DESERIALIZE_FREEONCLOSE |
                         (writable ? SQLITE_DESERIALIZE_RESIZEABLE : SQLITE_DESERIALIZE_READONLY);
  const auto size = static_cast<sqlite3_int64>(image.size());
  database.Check(sqlite3_deserialize(database.connection.get(), "main",
                                     reinterpret_cast<unsigned char*>(copy), size, size, flags));
  sqlite3_collation_needed(database.connection.get(), database.unknownCollations.get(),
                           OnCollationNeeded);
  return database;
}

std::string Database::Image() {
  sqlite3_int64 size = 0;
  unsigned char* bytes = sqlite3_serialize(connection.get(), "main", &size, 0);
  const std::unique_ptr<unsigned char, void (*)(void*)> owned(bytes, sqlite3_free);
  if (!bytes && size > 0) throw DatabaseError("there is not enough memory for it", false, path);
  return bytes ? std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size))
               : std::string();
}

std::string Database::BuildImage(const Schema& schema, const std::function<void(Database&)>& fill) {
  Database made = InMemory();
  made.Build(schema, fill);
  return made.Image();
}

void Database::Build(const Schema& schema, const std::function<void(Database&)>& fill) {
  Make(schema);
  Transaction([&] { fill(*this); });
}

Database Database::OpenNew(const std::string& path) {
  Database made(path, path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW);
  made.Run("PRAGMA synchronous = FULL");
  return made;
}

// An ordinary reader makes a log and a shared index beside the file. With no log to replay the file
// can be read as immutable; with one, exclusive mode keeps the index in memory.
Database Database::OpenUntouched(const std::string& path, bool withLog) {
  struct stat log {};
  const bool hasLog = withLog && lstat((path + "-wal").c_str(), &log) == 0 && log.st_size > 0;
  Database database(path, FileUri(path) + (hasLog ? "?vfs=unix-none" : "?immutable=1"),
                    SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW);
  sqlite3_db_config(database.connection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_collation_needed(database.connection.get(), database.unknownCollations.get(),
                           OnCollationNeeded);
  database.Run("PRAGMA locking_mode = EXCLUSIVE");
  return database;
}

std::string Database::SetAside(const std::string& path) { return DamagedCopies::SetAside(path); }

std::vector<Database::Row> Database::Run(const char* sql, std::initializer_list<Value> arguments) {
  std::vector<Row> rows;
  ForEach(sql, arguments, [&](Row& row) { rows.push_back(std::move(row)); });
  return rows;
}

void Database::ForEach(const char* sql, std::initializer_list<Value> arguments,
                       const std::function<void(Row&)>& each) {
  auto cached = statements.find(sql);
  const bool reuse = cached != statements.end() && !cached->second.inUse;
  sqlite3_stmt* statement = reuse ? cached->second.prepared.get() : nullptr;
  if (!reuse) Check(sqlite3_prepare_v2(connection.get(), sql, -1, &statement, nullptr));
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owned(reuse ? nullptr : statement,
                                                              sqlite3_finalize);
  if (cached == statements.end()) {
    cached = statements.emplace(sql, Statement{std::move(owned)}).first;
  }
  // Nested uses of one text each get a statement of their own.
  Statement* shared = owned ? nullptr : &cached->second;
  if (shared) shared->inUse = true;
  const auto release = [&](int*) {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (shared) shared->inUse = false;
  };
  int unused = 0;
  const std::unique_ptr<int, decltype(release)> releasing(&unused, release);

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
  if (ExpectSchema(schema, true)) throw DatabaseError("it holds SQL of its own", true, path);
  for (const char* statement : schema) Run(statement);
}

bool Database::ExpectSchema(const Schema& schema, bool emptyIsSound) {
  return TableMeaning::Differs(*this, schema, emptyIsSound);
}

bool Database::IsOwn(const Schema& schema) {
  const bool isUtf8 = Run("PRAGMA encoding") == std::vector<Row>{{"UTF-8"}};
  return !ExpectSchema(schema, false) && isUtf8 &&
         IsWritableFormat(imageVersions ? *imageVersions : VersionsOf(path));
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

bool Database::IsAtItsPath() {
  int moved = 0;
  const int result = sqlite3_file_control(connection.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved);
  return result == SQLITE_OK && moved == 0;
}

Database::ColumnTraits Database::Traits(const std::string& table, const std::string& column) {
  const char* collation = nullptr;
  int autoIncrement = 0;
  sqlite3_table_column_metadata(connection.get(), "main", table.c_str(), column.c_str(), nullptr,
                                &collation, nullptr, nullptr, &autoIncrement);
  return {collation ? collation : "BINARY", autoIncrement != 0};
}

void Database::Check(int result) const {
  if (result == SQLITE_OK || result == SQLITE_DONE || result == SQLITE_ROW) return;
  const int code = result & 0xff;
  // The statements are fixed texts, so a plain error means that the tables are not ours.
  const bool isDamage = code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR;
  throw DatabaseError(Cause(connection.get(), result, path), isDamage, path);
}

}  // namespace engine
