#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

// A failed database operation. Damage means that the file's content is at fault, as opposed to the
// disk being full, read-only or out of reach.
class DatabaseError : public std::runtime_error {
 public:
  DatabaseError(const std::string& message, bool isDamage)
      : std::runtime_error(message), isDamage(isDamage) {}

  bool isDamage;
};

// One connection to an SQLite file, for one thread at a time. Every failure is a DatabaseError.
//
// A file in the data folder is outside input: anyone can have put it there. Every connection is
// defensive, trusts no code in the file's schema and runs no trigger or view, and a file is only
// used once its schema is exactly the one that its statements make.
class Database {
 public:
  using Value = std::variant<std::monostate, int64_t, double, std::string>;
  using Row = std::vector<Value>;
  // The statements that make a file's tables and indexes, run with IF NOT EXISTS on every open.
  using Schema = std::vector<const char*>;
  // The damaged copies of one file that are kept; older ones are deleted as a new one is set aside.
  static constexpr int kKeptDamagedCopies = 3;

  // Opens the file for writing, in WAL mode, and makes it when missing. A commit is on the disk by
  // the time it returns.
  static Database Open(const std::string& path);
  // The same with the schema's tables. A missing file is made whole under another name first, so
  // that a kill can never leave a file of this name without its tables.
  static Database Open(const std::string& path, const Schema& schema);

  enum class Reading {
    // There was no sound file to read; whatever `read` gathered is to be dropped.
    NoFile,
    Read,
    // The schema's tables were read, and the file was set aside for what else it holds; it is to
    // be written again whole.
    ReadAndSetAside,
  };

  // Checks the file and its schema, and lets `read` query it without changing a byte of it, which
  // also works on a full or read-only disk. A file that turns out damaged, empty or without the
  // schema's tables is set aside unread. No other connection may have the file open.
  static Reading ReadOrSetAside(const std::string& path, const Schema& schema,
                                const std::function<void(Database&)>& read);

  // Renames a file and its logs to the next damaged copy's name, and answers that name.
  static std::string SetAside(const std::string& path);

  // Runs one statement, with the arguments in the places marked "?", and answers its rows.
  std::vector<Row> Run(const char* sql, std::initializer_list<Value> arguments = {});
  // The same, handing over one row at a time, so that only one is ever in memory.
  void ForEach(const char* sql, std::initializer_list<Value> arguments,
               const std::function<void(Row&)>& each);
  // Makes the schema's tables where the file has none yet. A file with any other table, index,
  // view or trigger is damage.
  void Make(const Schema& schema);
  // Damage unless the file holds the schema's tables and indexes as they make them; an empty file
  // passes when `emptyIsSound`. True when it holds anything else besides.
  bool ExpectSchema(const Schema& schema, bool emptyIsSound);
  // All that the steps write takes effect, or nothing does.
  void Transaction(const std::function<void()>& steps);

 private:
  Database(const std::string& name, int flags);
  static Database OpenUntouched(const std::string& path);
  void Check(int result) const;

  std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection;
};

}  // namespace engine
