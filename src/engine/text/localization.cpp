/*
 * Parses CSV text into a table of texts by key and answers lookups from the column of the wanted
 * language. The first lookup loads the table, and it stays in the state of the run until
 * Invalidate drops it. SetLanguage stores just the code, and the column is searched again at each
 * lookup, so a language can be set before the table exists. The references that knownLanguages and
 * language return point into the table, so they end with it.
 */
#include "engine/text/localization.h"

#include <algorithm>
#include <map>

#include "engine/assets/asset_files.h"
#include "engine/base/format.h"
#include "engine/base/per_run.h"
#include "engine/text/text_layout.h"

namespace engine {
namespace {

using Row = std::vector<std::string>;

// Takes one row off the front of the text.
Row ReadCsvRow(std::string_view& text) {
  // A row has at least one cell, so a blank line comes out as one empty key, which Append skips.
  Row row(1);
  bool quoted = false;
  while (!text.empty()) {
    const char symbol = text[0];
    text.remove_prefix(1);
    // Inside quotes a doubled quote is one character: "a ""b""" reads as a "b". This has to come
    // before the next case, which would close the quotes.
    if (symbol == '"' && quoted && text.starts_with('"')) {
      row.back() += '"';
      text.remove_prefix(1);
    } else if (symbol == '"' && (quoted || row.back().empty())) {
      // Quotes open only while the cell is still empty; later in an unquoted cell, as in 5" wide,
      // the character is kept as text.
      quoted = !quoted;
    } else if (symbol == '\\' && text.starts_with('n')) {
      row.back() += '\n';
      text.remove_prefix(1);
    } else if (symbol == '\\' && text.starts_with('-')) {
      row.back() += kBreakMarkUtf8;
      text.remove_prefix(1);
    } else if (symbol == ',' && !quoted) {
      row.emplace_back();
    } else if (symbol == '\n' && !quoted) {
      break;
    } else if (symbol != '\r') {
      row.back() += symbol;
    }
  }
  return row;
}

// Once Append succeeds, each row holds one text per language in header order, so an index into
// languages fits any row.
struct Table {
  void Append(const std::string& source, const std::string& content) {
    Row header;
    for (std::string_view rest = content; !rest.empty();) {
      // Taken before the row is read, so an error names the line where the row begins, even if
      // quoted cells span several lines.
      const size_t rowStart = content.size() - rest.size();
      const auto fail = [&](const std::string& problem) {
        const std::string_view before(content.data(), rowStart);
        throw AssetError(Format("{0}:{1}: {2}", source,
                                std::count(before.begin(), before.end(), '\n') + 1, problem));
      };
      Row row = ReadCsvRow(rest);
      // A copy, since the erase below shifts the cells and the messages still need the key.
      const std::string key = row[0];
      if (key.empty() || key.starts_with('#')) continue;
      row.erase(row.begin());
      if (header.empty()) {
        header = row;
        // The first source sets the languages, and later ones must repeat them exactly.
        if (languages.empty()) languages = header;
        if (header.empty() || header != languages)
          fail("the header must list every language in order");
      } else if (row.size() != header.size() || std::count(row.begin(), row.end(), "") > 0) {
        fail(key + " needs exactly one text for each language");
      } else if (!rows.emplace(key, std::move(row)).second) {
        // Rows of all sources share one map, so a key repeated in another file fails too.
        fail(key + " is defined twice");
      }
    }
  }

  Row languages;
  std::map<std::string, Row, std::less<>> rows;
};

struct LocalizationState {
  std::optional<Table> table;
  std::string wantedLanguage;
  Localization::Loader loader;
  Event<> onChanged;
};

LocalizationState& State() { return PerRun<LocalizationState>(); }

// Fills a local table and stores it last: if a source throws, the state stays empty and the next
// lookup tries again.
const Table& LoadedTable() {
  LocalizationState& state = State();
  if (state.table) return *state.table;
  Table table;
  const std::string name = "Localization";
  const std::optional<std::string> supplied = state.loader ? state.loader(name) : std::nullopt;
  if (supplied) table.Append(name, *supplied);
  // The packaged files are read only if the loader gave nothing, or gave text without a header
  // row.
  if (table.languages.empty()) {
    for (const std::string& path : AssetFiles::List("text", ".csv")) {
      table.Append(path, AssetFiles::Read(path));
    }
  }
  if (table.languages.empty()) throw AssetError("text: there is no language table");
  return state.table.emplace(std::move(table));
}

size_t CurrentColumn() {
  const Row& languages = LoadedTable().languages;
  const auto found = std::find(languages.begin(), languages.end(), State().wantedLanguage);
  return found == languages.end() ? 0 : found - languages.begin();
}

}  // namespace

std::string Localization::Get(std::string_view key, bool warnIfMissing) {
  const Table& table = LoadedTable();
  const auto found = table.rows.find(key);
  if (found != table.rows.end()) return found->second[CurrentColumn()];
  if (warnIfMissing) Log::Warning(Format("The language table has no text '{0}'.", key));
  return std::string(key);
}

bool Localization::Has(std::string_view key) { return LoadedTable().rows.contains(key); }

std::vector<std::string> Localization::Keys() {
  std::vector<std::string> keys;
  for (const auto& row : LoadedTable().rows) keys.push_back(row.first);
  return keys;
}

const std::vector<std::string>& Localization::knownLanguages() { return LoadedTable().languages; }
const std::string& Localization::language() { return knownLanguages()[CurrentColumn()]; }
Event<>& Localization::onChanged() { return State().onChanged; }
void Localization::SetLoader(Loader loader) { State().loader = std::move(loader); }
void Localization::Invalidate() { State().table.reset(); }

void Localization::SetLanguage(const std::string& code) {
  // Stored before the event is raised, so that handlers already look up the new language.
  State().wantedLanguage = code;
  onChanged()();
}

}  // namespace engine
