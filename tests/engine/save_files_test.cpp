// The parts under the save and the records: the names of damaged copies, the one replacement of a
// whole file, and how a file beside a log that may not be its own is read.

#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "engine/assets/asset_files.h"
#include "engine/prefs/damaged_copies.h"
#include "engine/prefs/database.h"
#include "engine/prefs/table_meaning.h"
#include "support/engine_test.h"

namespace {
// While true, the link defined below fails. It holds for the whole program, so SaveFilesTest turns
// it off when a test ends.
bool linksFail = false;
}  // namespace

// As on FAT and exFAT, where a file has only one name.
extern "C" int link(const char* from, const char* to) {
  using Link = int (*)(const char*, const char*);
  // RTLD_NEXT finds the link that this definition hides, the C library's; calling link by name
  // here would only come back to this function. The lookup is done once, at the first call.
  static const auto real = reinterpret_cast<Link>(dlsym(RTLD_NEXT, "link"));
  if (linksFail) {
    // EPERM is what Linux reports for a file system without hard links.
    errno = EPERM;
    return -1;
  }
  return real(from, to);
}

namespace {

namespace fs = std::filesystem;
using engine::Database;
namespace DamagedCopies = engine::DamagedCopies;
using Rows = std::vector<Database::Row>;

const Database::Schema kSchema = {"CREATE TABLE IF NOT EXISTS notes (text TEXT)"};

void Write(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

std::string Content(const std::string& path) { return engine::ReadFile(path).value(); }

void Note(Database& file, const std::string& text) {
  file.Run("INSERT INTO notes VALUES (?)", {text});
}

std::function<void(Database&)> Notes(std::vector<std::string> texts) {
  // The texts are captured by copy, so the function can be called after this one has returned.
  return [texts](Database& file) {
    for (const std::string& text : texts) Note(file, text);
  };
}

Rows Read(const std::string& path, bool withLog = true) {
  return Database::OpenUntouched(path, withLog).Run("SELECT text FROM notes ORDER BY text");
}

class SaveFilesTest : public EngineTest {
 protected:
  // Runs also when an assertion ends a test early, so failing links do not leak into the next
  // test.
  ~SaveFilesTest() override { linksFail = false; }

  std::string In(const std::string& name) const { return config.dataFolder + "/" + name; }
  // In needs config, which belongs to the base class and so is ready before this initializer runs.
  std::string file = In("notes.db");
};

TEST(DamagedCopyNames, OnlyTheNamesThatTheGameWritesCount) {
  // Zero means that the name is not a copy of this file. A number counts only in its plain form,
  // without sign, leading zero or blank, and up to 10^15; of the endings tried here, just -wal and
  // -journal may follow it.
  const struct {
    const char* name;
    uint64_t number;
  } names[] = {
      {"notes.db.damaged-1", 1},
      {"notes.db.damaged-12-wal", 12},
      {"notes.db.damaged-3-journal", 3},
      {"notes.db.damaged-1000000000000000", DamagedCopies::kLargestNumber},
      {"notes.db.damaged-1000000000000001", 0},
      {"notes.db.damaged-18446744073709551616", 0},
      {"notes.db.damaged-1-mine.txt", 0},
      {"notes.db.damaged-3-dir", 0},
      {"notes.db.damaged-1-wal.bak", 0},
      {"notes.db.damaged-01", 0},
      {"notes.db.damaged-0", 0},
      {"notes.db.damaged-+1", 0},
      {"notes.db.damaged-", 0},
      {"notes.db.damaged-1 ", 0},
      {"other.db.damaged-1", 0},
      {"notes.db.new.damaged-1", 0},
  };
  for (const auto& [name, number] : names) {
    EXPECT_EQ(DamagedCopies::NumberOf("notes.db", name), number) << name;
  }
}

TEST_F(SaveFilesTest, PruningKeepsTheNewestCopiesAndNothingElse) {
  for (const char* name : {"notes.db.damaged-1", "notes.db.damaged-1-wal", "notes.db.damaged-2",
                           "notes.db.damaged-1-mine.txt", "notes.db.damaged-4.txt"}) {
    Write(In(name), name);
  }
  fs::create_directory(In("notes.db.damaged-3-dir"));
  fs::create_directory(In("notes.db.damaged-3"));
  Write(In("notes.db.damaged-3/inside"), "someone's");
  // The highest number in use is 3, held by a folder, as notes.db.damaged-4.txt does not count.
  // The file therefore becomes copy 4.
  Write(file, "not a database");
  // Each of these is one incident, and takes one number.
  EXPECT_EQ(DamagedCopies::SetAside(file), In("notes.db.damaged-4"));
  // Folders stand where the logs belong and are in the way of a new file. All three go aside
  // together as number 5, and the 3 returned counts what was moved.
  fs::create_directory(file + "-wal");
  fs::create_directory(file + "-shm");
  fs::create_directory(file + "-journal");
  EXPECT_EQ(DamagedCopies::MoveStrayLogsAside(file), 3);
  EXPECT_EQ(DamagedCopies::Numbers(file), (std::vector<uint64_t>{3, 4, 5}));
  EXPECT_TRUE(TookError("notes.db-journal is not a file"));
  // The older copies went, copy 1 with its log; the folder of the game's name stays while it holds
  // anything, and counts as one of the three.
  for (const char* name : {"notes.db.damaged-1", "notes.db.damaged-1-wal", "notes.db.damaged-2"}) {
    EXPECT_FALSE(fs::exists(In(name))) << name;
  }
  EXPECT_EQ(Content(In("notes.db.damaged-4")), "not a database");
  for (const char* name : {"notes.db.damaged-1-mine.txt", "notes.db.damaged-4.txt",
                           "notes.db.damaged-3-dir", "notes.db.damaged-3/inside"}) {
    EXPECT_TRUE(fs::exists(In(name))) << name;
  }
  TakeErrors();
}

TEST_F(SaveFilesTest, AtTheTopOfTheRangeTheCopiesAreNumberedAgainAndNoneIsOverwritten) {
  // No number is left above this one, so the copies are numbered again in their old order: 7
  // becomes 1, the top one becomes 2 together with its log, and the new copy gets 3.
  const std::string top = std::to_string(DamagedCopies::kLargestNumber);
  Write(In("notes.db.damaged-7"), "older");
  Write(In("notes.db.damaged-" + top), "newest");
  Write(In("notes.db.damaged-" + top + "-wal"), "its log");
  Write(file, "the third");
  EXPECT_EQ(DamagedCopies::SetAside(file), In("notes.db.damaged-3"));
  EXPECT_EQ(Content(In("notes.db.damaged-1")), "older");
  EXPECT_EQ(Content(In("notes.db.damaged-2")), "newest");
  EXPECT_EQ(Content(In("notes.db.damaged-2-wal")), "its log");
  EXPECT_EQ(Content(In("notes.db.damaged-3")), "the third");
}

TEST_F(SaveFilesTest, AReplacementKeepsTheOldFileByALinkOrElseACopy) {
  for (const bool withLinks : {true, false}) {
    SCOPED_TRACE(withLinks ? "with links" : "without links");
    // Links work again while the old file is made, and the emptied folder lets the numbers start
    // at 1 in both rounds.
    linksFail = false;
    fs::remove_all(config.dataFolder);
    fs::create_directories(config.dataFolder);
    Database::Replace(file, kSchema, Notes({"old"}), false);
    // A folder of the temporary's name, as a player or a tool might leave, is no reason to fail.
    fs::create_directory(file + ".new");
    linksFail = !withLinks;
    const std::string aside = Database::Replace(file, kSchema, Notes({"new"}), true);
    EXPECT_EQ(aside, In("notes.db.damaged-1"));
    EXPECT_TRUE(TookError("notes.db.new is not a file"));
    EXPECT_EQ(Read(aside), Rows{{"old"}});
    EXPECT_EQ(Read(file), Rows{{"new"}});
    // A link gives the old file a second name until the new one takes its place. A count of 1 on
    // both sides shows that the file and its copy share nothing afterwards.
    EXPECT_EQ(fs::hard_link_count(file), 1u);
    EXPECT_EQ(fs::hard_link_count(aside), 1u);
    for (const char* suffix : {".new", "-wal", "-journal"}) {
      EXPECT_FALSE(fs::exists(file + suffix)) << suffix;
    }
    // The folder went aside under the temporary's own name.
    EXPECT_TRUE(fs::is_directory(In("notes.db.new.damaged-1")));
  }
}

TEST_F(SaveFilesTest, AFailedReplacementLeavesTheOldFileInPlace) {
  Database::Replace(file, kSchema, Notes({"old"}), false);
  // Fails after a row has been written, so there is a half-made file to clear away.
  const auto failing = [](Database& fresh) {
    Note(fresh, "half");
    throw engine::DatabaseError("the disk is full", false);
  };
  EXPECT_THROW(Database::Replace(file, kSchema, failing, true), engine::DatabaseError);
  EXPECT_EQ(Read(file), Rows{{"old"}});
  EXPECT_EQ(DamagedCopies::Numbers(file), std::vector<uint64_t>{});
  EXPECT_FALSE(fs::exists(file + ".new"));
}

// A crash leaves its log; a backup copied over the file does not take it away.
TEST_F(SaveFilesTest, AFileBesideALogThatIsNotItsOwnIsKeptAsItWasFound) {
  for (const bool sameShape : {true, false}) {
    SCOPED_TRACE(sameShape ? "a backup of the same save" : "a backup of another shape");
    fs::remove_all(config.dataFolder);
    fs::create_directories(config.dataFolder);
    Database::Replace(file, kSchema, Notes({"before"}), false);
    if (sameShape) {
      fs::copy_file(file, In("backup.db"));
    } else {
      // Where the log's file keeps its notes, this one keeps another kind of page.
      Database other = Database::Open(":memory:");
      other.Run("CREATE TABLE other (a PRIMARY KEY) WITHOUT ROWID");
      other.Run(kSchema[0]);
      Note(other, "backup");
      other.Run("VACUUM INTO ?", {In("backup.db")});
    }
    // The crash: a log that is never checkpointed into its file.
    if (fork() == 0) {
      Database crashed = Database::Open(file);
      // Without automatic checkpoints the change stays in the log alone.
      crashed.Run("PRAGMA wal_autocheckpoint = 0");
      crashed.Run(sameShape ? "UPDATE notes SET text = 'crash'" : "CREATE TABLE later (a)");
      // _exit skips the destructors, so the database is never closed and its log stays behind.
      _exit(0);
    }
    wait(nullptr);
    ASSERT_GT(fs::file_size(file + "-wal"), 0u);
    const std::string log = Content(file + "-wal");
    // Gives the file a modification time clearly after the log's, even where the file system keeps
    // time in steps of some milliseconds.
    usleep(20'000);
    fs::copy_file(In("backup.db"), file, fs::copy_options::overwrite_existing);
    const std::string backup = Content(file);

    std::string why;
    Rows read;
    EXPECT_EQ(Database::Read(
                  file, kSchema,
                  [&](Database& found) { read = found.Run("SELECT text FROM notes"); }, &why),
              Database::Reading::ReadButNotOwn);
    EXPECT_EQ(why, sameShape ? Database::kForeignLog : Database::kForeignLogUnread);
    // The log fits a backup of the same shape, so it is read along and gives "crash". Over another
    // shape it would put pages where they do not belong, so the file is read alone and gives
    // "backup".
    EXPECT_EQ(read, Rows{{sameShape ? "crash" : "backup"}});
    const std::string aside = Database::Replace(file, kSchema, Notes({"written again"}), true);
    // File and log are kept byte for byte under one number, so the pair can still be opened as it
    // was found.
    EXPECT_EQ(Content(aside), backup);
    EXPECT_EQ(Content(aside + "-wal"), log);
    EXPECT_EQ(Read(file), Rows{{"written again"}});
    EXPECT_FALSE(fs::exists(file + "-wal"));
  }
}

TEST(TableMeaningTokens, SpellingsOfOneStatementAreOneMeaning) {
  using engine::TableMeaning::Tokens;
  // Case, the three ways of quoting a name, spacing and comments must all leave these tokens the
  // same.
  const std::vector<std::string> plain = Tokens("CREATE TABLE notes (text TEXT)");
  for (const char* spelling :
       {"create table notes(text text)", "CREATE TABLE \"notes\" ([text] `TEXT`)",
        "CREATE/* a note */TABLE notes -- and another\n ( text TEXT )"}) {
    EXPECT_EQ(Tokens(spelling), plain) << spelling;
  }
  // Quotes do count where they change what is one word: "text TEXT" is a single name with a space
  // in it, not a name and a type.
  for (const char* other :
       {"CREATE TABLE notes (text TEXT, more)", "CREATE TABLE notes (\"text TEXT\")",
        "CREATE TABLE notes2 (text TEXT)", "CREATE TABLE notes (text 'TEXT ')"}) {
    EXPECT_NE(Tokens(other), plain) << other;
  }
}

}  // namespace
