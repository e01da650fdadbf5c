#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Database;

// What a file's tables mean to the statements that use them, whatever their spelling: another
// program may write the game's own table with other quoting, case, spacing or comments, and it is
// still the game's; a table of the game's name that differs in what it means is not. Nothing here
// changes the file.
namespace TableMeaning {

// The words of a statement as SQLite reads them: no spacing or comments, identifiers unquoted, and
// names and keywords in one case, as SQLite takes them whatever their case.
std::vector<std::string> Tokens(std::string_view sql);
// A table's form, its columns in order with their types, constraints and collations, its foreign
// keys and its checks, as one text that is equal for equal meanings.
std::string OfTable(Database& file, const std::string& table, const std::string& sql);
// Each index of a table by what it means, whatever its name.
std::vector<std::string> OfIndexes(Database& file, const std::string& table);
// The first column of the table whose value is worked out by a formula rather than stored, if any.
std::string ComputedColumn(Database& file, const std::string& table);
// True when the file's tables, or their indexes, mean other than what the schema makes, or when
// the file holds anything else besides, an object that cannot even be read (one with an unknown
// collation) included. Damage when the file lacks a table of the schema's names (an empty file
// passes when `emptyIsSound`) or when one of them works out a column by a formula.
bool Differs(Database& file, const std::vector<const char*>& schema, bool emptyIsSound);

}  // namespace TableMeaning
}  // namespace engine
