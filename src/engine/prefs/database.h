#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/base/log.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// A failed database operation. Damage means that the file's content is at fault, as opposed to the
// disk being full, read-only or out of reach. `file` names the file at fault, when it is known.
class DatabaseError : public std::runtime_error {
 public:
  DatabaseError(const std::string& message, bool isDamage, std::string file = {})
      : std::runtime_error(message), isDamage(isDamage), file(std::move(file)) {}

  bool isDamage;
  std::string file;
};

// One connection to an SQLite file, for one thread at a time. Every failure is a DatabaseError.
//
// A file in the data folder is outside input: anyone can have put it there. Every connection is
// defensive, trusts no code in the file's schema and runs no trigger or view, and a file is only
// used once its tables mean what its statements make, however they are spelt.
class Database {
 public:
  using Value = std::variant<std::monostate, int64_t, double, std::string>;
  using Row = std::vector<Value>;
  // The statements that make a file's tables and indexes, run with IF NOT EXISTS on every open.
  using Schema = std::vector<const char*>;
  // What a file that is read but not the game's own is said to hold, after its name.
  static constexpr const char* kNotOwn =
      "holds tables, indexes, views or triggers that the game never makes, or keeps its tables in "
      "another form, its text in another encoding or its pages in a format that cannot be "
      "written. What the game wrote was read, and the file was moved to ";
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
    // The schema's tables were read, but the file holds more than they, holds them in another
    // form, or stores its text in another encoding. It is still in its place, to be set aside
    // once a whole file replaces it.
    ReadButNotOwn,
  };

  // Checks the file and its schema, and lets `read` query it without changing a byte of it, which
  // also works on a full or read-only disk; only a rollback journal that another program left
  // behind is first rolled back, as any reader of the file would. A file that turns out damaged,
  // empty or without the schema's tables is set aside unread; a file with extras is read and then
  // set aside. No other connection may have the file open. Never answers ReadButNotOwn.
  static Reading ReadOrSetAside(const std::string& path, const Schema& schema,
                                const std::function<void(Database&)>& read);
  // The same, except that a file with extras is read and left in its place (ReadButNotOwn). Never
  // answers ReadAndSetAside.
  static Reading Read(const std::string& path, const Schema& schema,
                      const std::function<void(Database&)>& read);

  // Opens a file for reading without changing a byte of it. No one may write to the file while
  // the connection lives; a file that has been renamed since stays readable.
  static Database OpenUntouched(const std::string& path);

  // Renames a file and its logs to the next damaged copy's name, and answers that name.
  static std::string SetAside(const std::string& path);
  // Makes a whole file under a fresh name beside `path`, with the schema's tables and what `fill`
  // writes, all on the disk before it returns, and then puts it in the place of `path`. The file
  // that was there is set aside when `keepOld` (the answer is then its new name), and otherwise
  // left to any other names that it has. On failure `path` is untouched.
  static std::string Replace(const std::string& path, const Schema& schema,
                             const std::function<void(Database&)>& fill, bool keepOld);
  // Moves aside whatever stands in the place of the file's logs and is not a plain file, so that
  // SQLite neither fails on it nor follows it.
  static void MoveStrayLogsAside(const std::string& path);

  // While one lives, what the operations of its thread would log (entries moved aside, old copies
  // deleted) goes to `report` instead, so that a thread of its own can pass it on.
  class Notices {
   public:
    explicit Notices(std::function<void(LogType, const std::string&)> report);
    Notices(const Notices&) = delete;
    Notices& operator=(const Notices&) = delete;
    ~Notices();

   private:
    std::function<void(LogType, const std::string&)> report;
    std::function<void(LogType, const std::string&)>* outer;
  };

  // Runs one statement, with the arguments in the places marked "?", and answers its rows.
  std::vector<Row> Run(const char* sql, std::initializer_list<Value> arguments = {});
  // The same, handing over one row at a time, so that only one is ever in memory.
  void ForEach(const char* sql, std::initializer_list<Value> arguments,
               const std::function<void(Row&)>& each);
  // Makes the schema's tables where the file has none yet. A file with any other table, index,
  // view or trigger is damage.
  void Make(const Schema& schema);
  // Damage unless the file holds tables of the schema's names; an empty file passes when
  // `emptyIsSound`. True when they, or their indexes, mean other than what the schema makes,
  // however they are spelt, or when the file holds anything else besides, an object that cannot
  // even be read (one with an unknown collation) included.
  bool ExpectSchema(const Schema& schema, bool emptyIsSound);
  // Whether the file is just what the schema makes, kept as the game keeps its own files: its
  // text in UTF-8 and its pages in a format that SQLite writes. Damage as for ExpectSchema.
  bool IsOwn(const Schema& schema);
  // All that the steps write takes effect, or nothing does.
  void Transaction(const std::function<void()>& steps);

 private:
  Database(const std::string& path, const std::string& name, int flags);
  static Database OpenNew(const std::string& path);
  void Check(int result) const;

  std::string path;
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection;
  // Collations that the file's schema names and SQLite lacks. Each stands in as plain byte order,
  // so that the rest can be read; an object that needs one is not the game's.
  std::unique_ptr<std::vector<std::string>> unknownCollations;
  // Prepared once for each text, as a whole file is written a row at a time. Declared after the
  // connection, which must outlive them.
  struct Statement {
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> prepared;
    bool inUse = false;
  };
  std::unordered_map<std::string, Statement> statements;
};

}  // namespace engine
