#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <variant>
#include <vector>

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

// What went wrong with a file operation, in a player's words.
std::string DiskReason(const std::error_code& error);

// One connection to an SQLite file, for one thread at a time. Every failure is a DatabaseError.
//
// A file in the data folder is outside input: anyone can have put it there. Every connection is
// defensive, trusts no code in the file's schema and runs no trigger or view, and a file is only
// used once its tables mean what its statements make, however they are spelt.
//
// The statics below are the only ways in which the game reads, makes and replaces its files. They
// live beside the parts that do the work: reading and its checks (file_reading.cpp), the one
// atomic replacement (file_replace.cpp) and the damaged copies (damaged_copies.h).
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
  // What a file whose log may be another file's is said to be, after its name.
  static constexpr const char* kForeignLog =
      "lies beside a log that was last written before the file itself changed, so the log may "
      "belong to another save, such as one that a backup replaced. What the two hold together was "
      "read, and both were kept as they were found, the file unchanged by the log, as ";
  // The same, where the two together are damaged and the file alone is sound.
  static constexpr const char* kForeignLogUnread =
      "lies beside a log that was last written before the file itself changed, and the two "
      "together are damaged, so the log belongs to another save, such as one that a backup "
      "replaced. The file was read without it, and both were kept as they were found as ";

  // Opens the file for writing, in WAL mode, and makes it when missing. A commit is on the disk by
  // the time it returns.
  static Database Open(const std::string& path);
  // The same with the schema's tables. A missing file is made whole beside its name first, so that
  // a kill can never leave a file of this name without its tables.
  static Database Open(const std::string& path, const Schema& schema);
  // A scratch database that lives as long as the connection.
  static Database InMemory();
  // A connection to a copy of a file's bytes, in memory, which changes nothing else: a file read
  // or written without a disk, as when a reader is tried on any file. `name` stands for the file in
  // what the connection says. Read only unless `writable`.
  static Database FromImage(std::string_view image, const std::string& name, bool writable);
  // Opens a file for reading without changing a byte of it. No one may write to the file while
  // the connection lives; a file that has been renamed since stays readable. Without `withLog`, a
  // log beside the file is not read either.
  static Database OpenUntouched(const std::string& path, bool withLog = true);

  enum class Reading {
    // There was no sound file to read; whatever `read` gathered is to be dropped.
    NoFile,
    Read,
    // The schema's tables were read, but the file holds more than they, holds them in another
    // form, stores its text in another encoding, or lies beside a log that may not be its own. It
    // is still in its place, to be kept as a damaged copy once a whole file replaces it.
    ReadButNotOwn,
  };

  // Checks the file and its schema, and lets `read` query it without changing a byte of it, which
  // also works on a full or read-only disk; only a rollback journal that another program left
  // behind is first rolled back, as any reader of the file would. A file that turns out damaged,
  // empty or without the schema's tables is set aside unread; a file that is not the game's own is
  // read and left in its place (ReadButNotOwn), and `why` then says what makes it so. A file beside
  // a log that may be another file's is not its own either; where the two together turn out
  // damaged, `read` is called once more, on the file alone, and must then start over. No other
  // connection may have the file open.
  static Reading Read(const std::string& path, const Schema& schema,
                      const std::function<void(Database&)>& read, std::string* why = nullptr);
  // The same checks of a file's bytes in memory, where nothing is set aside or rolled back: a
  // damaged file answers NoFile, and `why` then says what is wrong with it. No bytes at all are no
  // file.
  static Reading ReadImage(std::string_view image, const std::string& name, const Schema& schema,
                           const std::function<void(Database&)>& read, std::string* why = nullptr);
  // Renames a file and its logs to the next damaged copy's name, and answers that name.
  static std::string SetAside(const std::string& path);
  // The one way in which a file is replaced. Builds a whole file beside `path`, with the schema's
  // tables and what `fill` writes, syncs it and renames it over `path`. The file that was there is
  // kept as the next damaged copy when `keepOld` (the answer is then its name), and otherwise left
  // to any other names that it has. On failure `path` is untouched, and a kill at any moment leaves
  // either the old file or the new one, each whole.
  static std::string Replace(const std::string& path, const Schema& schema,
                             const std::function<void(Database&)>& fill, bool keepOld);
  // The bytes of the whole file that Replace would put in place, built in memory.
  static std::string BuildImage(const Schema& schema, const std::function<void(Database&)>& fill);
  // The bytes of the file as the connection has it now.
  std::string Image();

  // Runs one statement, with the arguments in the places marked "?", and answers its rows.
  std::vector<Row> Run(const char* sql, std::initializer_list<Value> arguments = {});
  // The same, handing over one row at a time, so that only one is ever in memory.
  void ForEach(const char* sql, std::initializer_list<Value> arguments,
               const std::function<void(Row&)>& each);
  // Makes the schema's tables where the file has none yet. A file with any other table, index,
  // view or trigger is damage.
  void Make(const Schema& schema);
  // Damage unless the file holds tables of the schema's names that store what they hold; an empty
  // file passes when `emptyIsSound`. True when they, or their indexes, mean other than what the
  // schema makes, however they are spelt, or when the file holds anything else besides.
  bool ExpectSchema(const Schema& schema, bool emptyIsSound);
  // Whether the file is just what the schema makes, kept as the game keeps its own files: its
  // text in UTF-8 and its pages in a format that SQLite writes. Damage as for ExpectSchema.
  bool IsOwn(const Schema& schema);
  // All that the steps write takes effect, or nothing does.
  void Transaction(const std::function<void()>& steps);
  // False once the file that the connection has open is no longer the one at its path: renamed,
  // deleted, or replaced by another.
  bool IsAtItsPath();

  struct ColumnTraits {
    std::string collation;
    bool autoIncrement = false;
  };
  ColumnTraits Traits(const std::string& table, const std::string& column);
  // Whether the file's schema named a collation that SQLite lacks, which stands in as byte order.
  bool metUnknownCollation() const { return !unknownCollations->empty(); }
  const std::string& name() const { return path; }

 private:
  Database(const std::string& path, const std::string& name, int flags);
  // A file of this name made afresh, with a rollback journal, for a whole file to be built in.
  static Database OpenNew(const std::string& path);
  // Makes the schema's tables and fills them in one transaction, as a whole file is built.
  void Build(const Schema& schema, const std::function<void(Database&)>& fill);
  // The checks of what a file holds, on a connection that changes none of it, and then `read`;
  // true when the file is the game's own.
  bool ReadChecked(const Schema& schema, const std::function<void(Database&)>& read);
  void Check(int result) const;

  std::string path;
  // The format numbers of an image's header as they were handed over; SQLite is given a copy that
  // keeps no log, which a file in memory cannot have.
  std::optional<std::string> imageVersions;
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
