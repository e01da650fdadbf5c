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
class Database {
 public:
  using Value = std::variant<std::monostate, int64_t, double, std::string>;
  using Row = std::vector<Value>;

  // Opens the file for writing, in WAL mode, and makes it when missing. A commit is on the disk by
  // the time it returns.
  static Database Open(const std::string& path);

  // Checks the file and lets `read` query it without changing a byte of it, which also works on a
  // full or read-only disk. A file that turns out damaged is set aside. False when there was no
  // sound file to read, in which case whatever `read` gathered is to be dropped. No other
  // connection may have the file open.
  static bool ReadOrSetAside(const std::string& path, const std::function<void(Database&)>& read);

  // Renames a file and its logs to a name that is not yet taken, and answers that name.
  static std::string SetAside(const std::string& path);

  // Runs one statement, with the arguments in the places marked "?", and answers its rows.
  std::vector<Row> Run(const char* sql, std::initializer_list<Value> arguments = {});
  bool HasTable(const std::string& name);
  // All that the steps write takes effect, or nothing does.
  void Transaction(const std::function<void()>& steps);

 private:
  Database(const std::string& name, int flags);
  static Database OpenUntouched(const std::string& path);
  void Check(int result) const;

  std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection;
};

}  // namespace engine
