#include "engine/prefs/database.h"

#include <fmt/core.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <utility>

#include "engine/base/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr uintmax_t kSmallestPage = 512;
constexpr int kBusyTimeoutMs = 250;
constexpr const char* kLogSuffixes[] = {"-wal", "-shm", "-journal"};
// Damaged copies numbered above this were not numbered by the game, which could never count so
// high; they are left alone, and the next number cannot overflow.
constexpr uint64_t kLargestCopyNumber = 1'000'000'000'000'000;

thread_local std::function<void(LogType, const std::string&)>* noticeReport = nullptr;

void Notice(LogType type, const std::string& line) {
  noticeReport ? (*noticeReport)(type, line) : Log::Write(type, line);
}

std::string Reason(const std::error_code& error) {
  return error == std::errc::no_space_on_device || error == std::errc::file_too_large
             ? "the disk is full"
             : error.message();
}

// A missing file counts as empty; a file that cannot be examined must not.
uintmax_t SizeOf(const std::string& path) {
  std::error_code error;
  const uintmax_t size = fs::file_size(path, error);
  if (!error) return size;
  if (error == std::errc::no_such_file_or_directory) return 0;
  throw DatabaseError(Reason(error), error == std::errc::is_a_directory, path);
}

bool IsPlainFile(const std::string& path) {
  std::error_code error;
  return fs::symlink_status(path, error).type() == fs::file_type::regular;
}

// SQLite writes a file only while its header's format numbers are ones it knows, and it writes 1 or
// 2 itself: a file that claims a later format is read but refused every write, so a save kept in it
// would never take the player's progress again.
bool HasWritableFormat(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  char versions[2] = {};
  file.seekg(18);
  file.read(versions, 2);
  const auto known = [](char version) { return version == 1 || version == 2; };
  return file && known(versions[0]) && known(versions[1]);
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

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string Text(const Database::Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* whole = std::get_if<int64_t>(&value)) return std::to_string(*whole);
  return std::holds_alternative<std::monostate>(value) ? "NULL" : "?";
}

// The words of a statement as SQLite reads them: no spacing or comments, identifiers unquoted, and
// names and keywords in one case, as SQLite takes them whatever their case.
std::vector<std::string> Tokens(std::string_view sql) {
  std::vector<std::string> tokens;
  size_t i = 0;
  const auto isWordChar = [](unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; };
  while (i < sql.size()) {
    const auto c = static_cast<unsigned char>(sql[i]);
    if (std::isspace(c)) {
      ++i;
    } else if (sql.substr(i, 2) == "--") {
      i = std::min(sql.size(), sql.find('\n', i));
    } else if (sql.substr(i, 2) == "/*") {
      const size_t end = sql.find("*/", i + 2);
      i = end == std::string_view::npos ? sql.size() : end + 2;
    } else if (c == '"' || c == '`' || c == '[' || c == '\'') {
      const char close = c == '[' ? ']' : static_cast<char>(c);
      std::string content;
      for (++i; i < sql.size(); ++i) {
        if (sql[i] != close) {
          content += sql[i];
        } else if (close != ']' && i + 1 < sql.size() && sql[i + 1] == close) {
          content += sql[++i];
        } else {
          break;
        }
      }
      ++i;
      tokens.push_back(c == '\'' ? "'" + content + "'" : Upper(content));
    } else if (isWordChar(c)) {
      const size_t start = i;
      while (i < sql.size() && isWordChar(static_cast<unsigned char>(sql[i]))) ++i;
      tokens.push_back(Upper(std::string(sql.substr(start, i - start))));
    } else {
      tokens.emplace_back(1, static_cast<char>(c));
      ++i;
    }
  }
  return tokens;
}

// What a table's statement says that SQLite's descriptions of its columns and indexes leave out:
// its checks and its answers to conflicts.
std::vector<std::string> Clauses(const std::string& sql) {
  const std::vector<std::string> tokens = Tokens(sql);
  std::vector<std::string> clauses;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i] == "CHECK" && i + 1 < tokens.size() && tokens[i + 1] == "(") {
      std::string clause = "CHECK";
      int depth = 0;
      for (++i; i < tokens.size(); ++i) {
        clause += " " + tokens[i];
        depth += tokens[i] == "(" ? 1 : tokens[i] == ")" ? -1 : 0;
        if (depth == 0) break;
      }
      clauses.push_back(clause);
    } else if (tokens[i] == "CONFLICT" && i > 0 && tokens[i - 1] == "ON" && i + 1 < tokens.size()) {
      clauses.push_back("ON CONFLICT " + tokens[i + 1]);
    }
  }
  std::sort(clauses.begin(), clauses.end());
  return clauses;
}

// A declared type as SQLite would take it: one case, and spaces only between words.
std::string TypeName(std::string type) {
  std::string name;
  for (const std::string& token : Tokens(type)) {
    const bool isWord = std::isalnum(static_cast<unsigned char>(token[0]));
    if (!name.empty() && isWord && std::isalnum(static_cast<unsigned char>(name.back()))) {
      name += ' ';
    }
    name += token;
  }
  return name;
}

uint64_t CopyNumber(std::string_view rest) {
  uint64_t number = 0;
  const char* end = rest.data() + rest.size();
  const auto [after, failure] = std::from_chars(rest.data(), end, number);
  if (failure != std::errc() || number == 0 || number > kLargestCopyNumber) return 0;
  return after == end || *after == '-' ? number : 0;
}

struct DamagedCopies {
  // Every entry of each copy, its logs and stray entries included.
  std::vector<std::pair<uint64_t, fs::path>> entries;
  uint64_t newest = 0;
};

DamagedCopies FindDamagedCopies(const std::string& path) {
  const fs::path file(path);
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const std::string stem = file.filename().string() + ".damaged-";
  DamagedCopies copies;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(stem)) continue;
    if (const uint64_t number = CopyNumber(std::string_view(name).substr(stem.size()))) {
      copies.entries.emplace_back(number, entry.path());
      copies.newest = std::max(copies.newest, number);
    }
  }
  return copies;
}

// Damage that comes back on every start must not fill the disk with copies. A folder that was moved
// aside is only deleted while it is empty, since it may hold what someone put there.
void DeleteOldCopies(const DamagedCopies& copies, uint64_t newest) {
  for (const auto& [number, entry] : copies.entries) {
    if (number + Database::kKeptDamagedCopies > newest) continue;
    std::error_code error;
    if (fs::remove(entry, error)) {
      Notice(LogType::Warning, "Deleted the old damaged copy " + entry.string());
    }
  }
}

// Renames a file (hard-linking the file itself when `byLink`) and its logs to the next damaged
// copy's name.
std::string MoveToNextCopy(const std::string& path, bool byLink) {
  const DamagedCopies copies = FindDamagedCopies(path);
  // Numbered from the newest copy on, so that the highest numbers are always the latest.
  const uint64_t number = copies.newest + 1;
  const std::string aside = fmt::format("{}.damaged-{}", path, number);
  const bool linked = byLink && link(path.c_str(), aside.c_str()) == 0;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    if (linked && *suffix == '\0') continue;
    std::error_code error;
    fs::rename(path + suffix, aside + suffix, error);
    if (error && error != std::errc::no_such_file_or_directory) {
      throw DatabaseError("it cannot be moved aside: " + Reason(error), false, path + suffix);
    }
  }
  DeleteOldCopies(copies, number);
  return aside;
}

int CompareBytes(void*, int leftSize, const void* left, int rightSize, const void* right) {
  const int order = std::memcmp(left, right, static_cast<size_t>(std::min(leftSize, rightSize)));
  return order != 0 ? order : leftSize - rightSize;
}

void OnCollationNeeded(void* names, sqlite3* connection, int, const char* name) {
  static_cast<std::vector<std::string>*>(names)->emplace_back(name);
  sqlite3_create_collation(connection, name, SQLITE_UTF8, nullptr, CompareBytes);
}

}  // namespace

// The innermost of a thread's Notices is the one in use.
Database::Notices::Notices(std::function<void(LogType, const std::string&)> report)
    : report(std::move(report)), outer(std::exchange(noticeReport, &this->report)) {}

Database::Notices::~Notices() { noticeReport = outer; }

Database::Database(const std::string& path, const std::string& name, int flags)
    : path(path),
      connection(nullptr, sqlite3_close),
      unknownCollations(std::make_unique<std::vector<std::string>>()) {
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
  MoveStrayLogsAside(path);
  Database database(path, path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW);
  // Reading on would leave read-only logs behind, which stay in the way once the file is writable.
  if (sqlite3_db_readonly(database.connection.get(), "main")) {
    throw DatabaseError("it is read-only", false, path);
  }
  sqlite3_busy_timeout(database.connection.get(), kBusyTimeoutMs);
  database.Run("PRAGMA journal_mode = WAL");
  database.Run("PRAGMA synchronous = FULL");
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

Database Database::OpenNew(const std::string& path) {
  std::error_code error;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(path + suffix, error);
  Database made(path, path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW);
  made.Run("PRAGMA synchronous = FULL");
  return made;
}

std::string Database::Replace(const std::string& path, const Schema& schema,
                              const std::function<void(Database&)>& fill, bool keepOld) {
  const std::string fresh = path + ".new";
  {
    // With a rollback journal every commit is in the file itself by the time it closes.
    Database made = OpenNew(fresh);
    made.Make(schema);
    made.Transaction([&] { fill(made); });
    made.Run("PRAGMA journal_mode = WAL");
  }
  std::error_code error;
  std::string aside;
  if (keepOld && fs::symlink_status(path, error).type() != fs::file_type::not_found) {
    // Linked rather than renamed, so that a kill before the new file is in place leaves the old
    // one under its name.
    aside = MoveToNextCopy(path, true);
  } else {
    // The logs of the file that goes would be replayed onto the new one.
    for (const char* suffix : kLogSuffixes) fs::remove(path + suffix, error);
  }
  fs::rename(fresh, path, error);
  if (error) throw DatabaseError("it cannot be made: " + Reason(error), false, path);
  return aside;
}

void Database::MoveStrayLogsAside(const std::string& path) {
  for (const char* suffix : kLogSuffixes) {
    const std::string log = path + suffix;
    std::error_code error;
    const fs::file_type type = fs::symlink_status(log, error).type();
    if (error || type == fs::file_type::not_found || type == fs::file_type::regular) continue;
    const DamagedCopies copies = FindDamagedCopies(path);
    const std::string aside = fmt::format("{}.damaged-{}{}", path, copies.newest + 1, suffix);
    fs::rename(log, aside, error);
    if (error) throw DatabaseError("it cannot be moved aside: " + Reason(error), false, log);
    Notice(LogType::Error, fmt::format("{} is not a file and was moved to {}", log, aside));
    DeleteOldCopies(copies, copies.newest + 1);
  }
}

// An ordinary reader makes a log and a shared index beside the file. With no log to replay the file
// can be read as immutable; with one, exclusive mode keeps the index in memory.
Database Database::OpenUntouched(const std::string& path) {
  const bool hasLog = SizeOf(path + "-wal") > 0;
  Database database(path, FileUri(path) + (hasLog ? "?vfs=unix-none" : "?immutable=1"),
                    SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW);
  sqlite3_db_config(database.connection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_collation_needed(database.connection.get(), database.unknownCollations.get(),
                           OnCollationNeeded);
  database.Run("PRAGMA locking_mode = EXCLUSIVE");
  return database;
}

Database::Reading Database::Read(const std::string& path, const Schema& schema,
                                 const std::function<void(Database&)>& read) {
  try {
    MoveStrayLogsAside(path);
    std::error_code error;
    const fs::file_type type = fs::symlink_status(path, error).type();
    if (type != fs::file_type::regular && type != fs::file_type::not_found &&
        type != fs::file_type::directory) {
      throw DatabaseError("it is not a file", true, path);
    }
    const uintmax_t size = SizeOf(path);
    if (size == 0 && SizeOf(path + "-wal") == 0) {
      if (type == fs::file_type::not_found) return Reading::NoFile;
      throw DatabaseError("it is empty", true, path);
    }
    // SQLite would take a stump for a new file and delete the log beside it.
    if (size < kSmallestPage) throw DatabaseError("it is cut short", true, path);
    if (IsPlainFile(path + "-journal") && SizeOf(path + "-journal") > 0) {
      // Another program was killed in the middle of a write: until its journal is rolled back the
      // file holds half of that write. SQLite rolls it back as the file is first read.
      Database rollingBack(path, path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW);
      sqlite3_db_config(rollingBack.connection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      rollingBack.Run("SELECT count(*) FROM sqlite_master");
    }
    bool isOwn = true;
    {
      Database database = OpenUntouched(path);
      if (database.Run("PRAGMA quick_check(1)") != std::vector<Row>{{"ok"}}) {
        throw DatabaseError("it fails its integrity check", true, path);
      }
      isOwn = database.IsOwn(schema);
      // None of the extras can run: the connection takes no trigger, view or schema code.
      read(database);
    }
    return isOwn ? Reading::Read : Reading::ReadButNotOwn;
  } catch (const DatabaseError& error) {
    if (!error.isDamage) throw;
    Log::Error(
        fmt::format("{} is damaged ({}) and was moved to {}", path, error.what(), SetAside(path)));
    return Reading::NoFile;
  }
}

Database::Reading Database::ReadOrSetAside(const std::string& path, const Schema& schema,
                                           const std::function<void(Database&)>& read) {
  const Reading reading = Read(path, schema, read);
  if (reading != Reading::ReadButNotOwn) return reading;
  Log::Error(fmt::format("{} {}{}", path, kNotOwn, SetAside(path)));
  return Reading::ReadAndSetAside;
}

std::string Database::SetAside(const std::string& path) { return MoveToNextCopy(path, false); }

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

namespace {

// What a table means to the statements that use it: its form, its columns in order with their
// types, constraints and collations, and its checks. Its indexes are compared one by one.
std::string TableMeaning(Database& database, sqlite3* connection, const std::string& table,
                         const std::string& sql) {
  std::string meaning;
  const auto add = [&](const Database::Row& row) {
    for (const Database::Value& value : row) meaning += Text(value) + "|";
    meaning += "\n";
  };
  for (const auto& row :
       database.Run("SELECT type, ncol, wr, strict FROM pragma_table_list(?) WHERE schema = 'main'",
                    {table})) {
    add(row);
  }
  for (auto& row : database.Run("SELECT cid, lower(name), type, \"notnull\", dflt_value, pk, "
                                "hidden FROM pragma_table_xinfo(?)",
                                {table})) {
    row[2] = TypeName(Text(row[2]));
    const char* collation = nullptr;
    int autoIncrement = 0;
    sqlite3_table_column_metadata(connection, "main", table.c_str(),
                                  std::get<std::string>(row[1]).c_str(), nullptr, &collation,
                                  nullptr, nullptr, &autoIncrement);
    row.emplace_back(Upper(collation ? collation : "BINARY"));
    row.emplace_back(int64_t{autoIncrement});
    add(row);
  }
  for (const auto& row : database.Run("SELECT id, seq, lower(\"table\"), lower(\"from\"), "
                                      "lower(\"to\"), on_update, on_delete, match FROM "
                                      "pragma_foreign_key_list(?)",
                                      {table})) {
    add(row);
  }
  for (const std::string& clause : Clauses(sql)) meaning += clause + "\n";
  return meaning;
}

// Each index of a table by what it means, whatever its name.
std::vector<std::string> IndexMeanings(Database& database, const std::string& table) {
  std::vector<std::string> meanings;
  for (const auto& index : database.Run(
           "SELECT l.name, l.\"unique\", l.origin, l.partial, m.sql FROM pragma_index_list(?) AS l "
           "LEFT JOIN sqlite_master AS m ON m.type = 'index' AND m.name = l.name",
           {table})) {
    std::string meaning = Text(index[1]) + "|" + Text(index[2]) + "|" + Text(index[3]) + "\n";
    for (const auto& column : database.Run("SELECT seqno, cid, \"desc\", upper(coll), key FROM "
                                           "pragma_index_xinfo(?)",
                                           {index[0]})) {
      for (const Database::Value& value : column) meaning += Text(value) + "|";
      meaning += "\n";
    }
    if (index[3] == Database::Value(int64_t{1})) {
      const std::vector<std::string> tokens = Tokens(Text(index[4]));
      const auto where = std::find(tokens.begin(), tokens.end(), "WHERE");
      for (auto token = where; token != tokens.end(); ++token) meaning += *token + " ";
    }
    meanings.push_back(meaning);
  }
  return meanings;
}

}  // namespace

bool Database::ExpectSchema(const Schema& schema, bool emptyIsSound) {
  static constexpr const char* kContent = "SELECT type, name, sql FROM sqlite_master";
  const std::vector<Row> content = Run(kContent);
  if (content.empty() && emptyIsSound) return false;
  if (content.empty()) throw DatabaseError("it holds none of its tables", true, path);
  Database made(":memory:", ":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY);
  for (const char* statement : schema) made.Run(statement);
  const std::vector<Row> own = made.Run(kContent);
  const auto notOurs = [&] { return DatabaseError("its tables are not the game's", true, path); };
  bool isOtherForm = false;
  for (const Row& object : own) {
    if (object[0] != Value("table")) continue;
    const std::string name = Upper(Text(object[1]));
    const auto found = std::find_if(content.begin(), content.end(), [&](const Row& theirs) {
      return theirs[0] == Value("table") && Upper(Text(theirs[1])) == name;
    });
    if (found == content.end()) throw notOurs();
    // A table of another form can still be read by its columns' names, but not written to as
    // the game's statements expect.
    const std::string theirName = Text((*found)[1]);
    isOtherForm |= TableMeaning(*this, connection.get(), theirName, Text((*found)[2])) !=
                   TableMeaning(made, made.connection.get(), Text(object[1]), Text(object[2]));
    std::vector<std::string> theirIndexes = IndexMeanings(*this, theirName);
    for (const std::string& index : IndexMeanings(made, Text(object[1]))) {
      const auto match = std::find(theirIndexes.begin(), theirIndexes.end(), index);
      isOtherForm |= match == theirIndexes.end();
      if (match != theirIndexes.end()) theirIndexes.erase(match);
    }
  }
  return isOtherForm || content.size() > own.size() || !unknownCollations->empty();
}

bool Database::IsOwn(const Schema& schema) {
  const bool isUtf8 = Run("PRAGMA encoding") == std::vector<Row>{{"UTF-8"}};
  return !ExpectSchema(schema, false) && isUtf8 && HasWritableFormat(path);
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
  const int code = result & 0xff;
  const int cause = sqlite3_system_errno(connection.get());
  if (code == SQLITE_FULL || (code == SQLITE_IOERR && (cause == ENOSPC || cause == EFBIG))) {
    throw DatabaseError("the disk is full", false, path);
  }
  // The statements are fixed texts, so a plain error means that the tables are not ours.
  const bool isDamage = code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR;
  throw DatabaseError(sqlite3_errmsg(connection.get()), isDamage, path);
}

}  // namespace engine
