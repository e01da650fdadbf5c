#include "engine/prefs/table_meaning.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <mutex>

#include "engine/base/format.h"
#include "engine/prefs/database.h"

namespace engine::TableMeaning {
namespace {

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// A name from the file, cut short and in plain letters, so that it cannot pass for another line.
std::string Shown(std::string_view text) {
  std::string shown;
  for (const char c : text.substr(0, 40)) shown += c >= ' ' && c < 0x7f ? c : '?';
  return shown + (text.size() > 40 ? "..." : "");
}

std::string Text(const Database::Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* whole = std::get_if<int64_t>(&value)) return std::to_string(*whole);
  return std::holds_alternative<std::monostate>(value) ? "NULL" : "?";
}

}  // namespace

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

namespace {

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

}  // namespace

std::string OfTable(Database& database, const std::string& table, const std::string& sql) {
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
    const Database::ColumnTraits traits = database.Traits(table, std::get<std::string>(row[1]));
    row.emplace_back(Upper(traits.collation));
    row.emplace_back(int64_t{traits.autoIncrement});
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

std::vector<std::string> OfIndexes(Database& database, const std::string& table) {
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

std::string ComputedColumn(Database& database, const std::string& table) {
  // Hidden columns 2 and 3 are generated ones, virtual and stored.
  for (const auto& row :
       database.Run("SELECT name FROM pragma_table_xinfo(?) WHERE hidden IN (2, 3)", {table})) {
    return Text(row[0]);
  }
  return {};
}

namespace {

// What the game's own statements make: each table's name, the statement that made it, its form and
// its indexes' meanings. Worked out once for each schema, in a scratch database.
struct OwnTable {
  std::string name;
  std::string form;
  std::vector<std::string> indexes;
};
struct OwnSchema {
  std::vector<OwnTable> tables;
  // What the statements write into the list of tables, but for the pages, in sorted order.
  std::vector<Database::Row> objects;
};

// Each object of a file's list of tables: its type, its name, its table's name and its statement.
std::vector<Database::Row> Objects(Database& file) {
  std::vector<Database::Row> objects =
      file.Run("SELECT type, name, tbl_name, sql FROM sqlite_master");
  std::sort(objects.begin(), objects.end());
  return objects;
}

const OwnSchema& OwnMeaning(const Database::Schema& schema) {
  static std::mutex mutex;
  static std::map<std::vector<std::string>, OwnSchema> known;
  const std::vector<std::string> statements(schema.begin(), schema.end());
  const std::lock_guard guard(mutex);
  if (const auto found = known.find(statements); found != known.end()) return found->second;
  Database made = Database::InMemory();
  for (const char* statement : schema) made.Run(statement);
  OwnSchema own;
  own.objects = Objects(made);
  for (const Database::Row& object : own.objects) {
    if (object[0] != Database::Value("table")) continue;
    own.tables.push_back({Text(object[1]), OfTable(made, Text(object[1]), Text(object[3])),
                          OfIndexes(made, Text(object[1]))});
  }
  return known.emplace(statements, std::move(own)).first->second;
}

}  // namespace

bool Differs(Database& file, const Database::Schema& schema, bool emptyIsSound) {
  const std::vector<Database::Row> content = Objects(file);
  if (content.empty() && emptyIsSound) return false;
  if (content.empty()) throw DatabaseError("it holds none of its tables", true, file.name());
  const OwnSchema& own = OwnMeaning(schema);
  // SQLite makes what a file's tables mean from these texts alone, so the very statements that the
  // game runs mean what they make: the game's own files need no closer look.
  if (content == own.objects) return false;
  bool isOtherForm = false;
  for (const OwnTable& table : own.tables) {
    const std::string name = Upper(table.name);
    const auto found =
        std::find_if(content.begin(), content.end(), [&](const Database::Row& theirs) {
          return theirs[0] == Database::Value("table") && Upper(Text(theirs[1])) == name;
        });
    if (found == content.end()) {
      throw DatabaseError("its tables are not the game's", true, file.name());
    }
    // A table of another form can still be read by its columns' names, but not written to as
    // the game's statements expect.
    const std::string theirName = Text((*found)[1]);
    // Reading such a column would run whatever its formula asks, for as long as it asks.
    if (const std::string column = ComputedColumn(file, theirName); !column.empty()) {
      throw DatabaseError(Format("its column {0} of {1} is worked out by a formula, which the game "
                                 "does not run",
                                 Shown(column), Shown(theirName)),
                          true, file.name());
    }
    isOtherForm |= OfTable(file, theirName, Text((*found)[3])) != table.form;
    std::vector<std::string> theirIndexes = OfIndexes(file, theirName);
    for (const std::string& index : table.indexes) {
      const auto match = std::find(theirIndexes.begin(), theirIndexes.end(), index);
      isOtherForm |= match == theirIndexes.end();
      if (match != theirIndexes.end()) theirIndexes.erase(match);
    }
  }
  return isOtherForm || content.size() > own.objects.size() || file.metUnknownCollation();
}

}  // namespace engine::TableMeaning
