// The data folder as other programs, tools and disks leave it. Each case starts from one played
// save, does to its folder what a player's system might, and then checks that the player's coins,
// birds, records and medals are all there, and that the next session saves as usual.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "app/app.h"
#include "engine/assets/asset_files.h"
#include "engine/device/games_service.h"
#include "engine/prefs/database.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scenes.h"
#include "game_data/game_data.h"
#include "screens/device/games_service_screens.h"
#include "services/social/social_achieve_keys.h"
#include "services/social/social_control.h"
#include "support/play_test.h"

namespace {

namespace fs = std::filesystem;
using engine::Database;
using Rows = std::vector<Database::Row>;

// The played save is made with these, and the checks look for them again: 3000 coins become 3005
// after a case's session, and the read-only test doubles the best score to 2468.
constexpr int kCoins = 3000;
constexpr int kBest = 1234;
constexpr int kBird = 1004;

std::string SavePath(const std::string& folder) { return folder + "/preferences.db"; }
std::string RecordsPath(const std::string& folder) {
  return folder + "/" + engine::GamesService::kFileName;
}

// The connection is a temporary that ends with the statement, so no handle of the test's own stays
// open on a file that the next step may move, replace or delete.
Rows Query(const std::string& path, const char* sql) {
  return Database::OpenUntouched(path).Run(sql);
}

// The set is sorted, which std::includes needs when Play checks that no played key was lost.
std::set<std::string> KeysOf(const std::string& path) {
  std::set<std::string> keys;
  for (const Database::Row& row : Query(path, "SELECT key FROM preferences")) {
    keys.insert(std::get<std::string>(row[0]));
  }
  return keys;
}

// The player's own records and the game's own medals; a case may add others' beside them.
Rows Records(const std::string& folder) {
  // The fixed order lets two readings be compared with ==, wherever the rows lie in the file.
  return Query(RecordsPath(folder),
               "SELECT leaderboard, player, value FROM scores WHERE player = 'local-player' ORDER "
               "BY 1, 2");
}

// Asks for one id of the game at a time, so medals that a case adds under other names stay out. An
// id without a row adds nothing, and the sort makes two readings comparable.
Rows Medals(const std::string& folder) {
  Rows medals;
  const std::vector<std::string> ids = SocialAchieveKeys::AllAchieveKeys();
  Database file = Database::OpenUntouched(RecordsPath(folder));
  for (const std::string& id : ids) {
    for (Database::Row& row : file.Run("SELECT id, percent FROM achievements WHERE id = ?", {id})) {
      medals.push_back(std::move(row));
    }
  }
  std::sort(medals.begin(), medals.end());
  return medals;
}

// The memory that the process holds, and the most it held since the last reset. Under the address
// sanitizer freed memory stays held for a while, so there every allocation is counted instead.
#if defined(__SANITIZE_ADDRESS__)
#define COUNTS_ALLOCATIONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Nested rather than joined with && above, because a preprocessor without __has_feature could not
// parse its call in the same condition.
#define COUNTS_ALLOCATIONS 1
#endif
#endif

#ifdef COUNTS_ALLOCATIONS
// The sanitizer's own runtime has these, whatever headers the compiler brings.
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*allocate)(const volatile void*, size_t),
                                              void (*free)(const volatile void*));
size_t __sanitizer_get_allocated_size(const volatile void* pointer);
}

// The hooks receive no pointer to an object, so the counts are static and shared by all instances.
// Counting starts when the hooks are installed: a block allocated earlier lowers the count when it
// is freed, so only the difference between two readings means anything. Play keeps a single static
// meter, since installing the hooks again would count each allocation twice.
class HeapMeter {
 public:
  HeapMeter() { __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnFree); }

  double Reset() {
    // Brings the peak down to what is held now and answers that figure, from which Play measures
    // the growth of a session.
    peak = held.load();
    return Megabytes(peak);
  }
  double Peak() const { return Megabytes(peak); }

 private:
  static double Megabytes(int64_t bytes) { return static_cast<double>(bytes) / (1 << 20); }

  static void OnAllocate(const volatile void*, size_t size) {
    const int64_t now = held += static_cast<int64_t>(size);
    // Raises the peak without a lock. A failed exchange loads the present peak into `most`: with
    // 110 held and a peak of 100, another thread may store 120 first, and then 110 > 120 ends the
    // loop and the higher peak stands.
    for (int64_t most = peak; now > most && !peak.compare_exchange_weak(most, now);) {
    }
  }
  static void OnFree(const volatile void* pointer) {
    // The hook is given only the pointer, so the size has to come from the sanitizer, which still
    // knows the block at this point.
    held -= static_cast<int64_t>(__sanitizer_get_allocated_size(pointer));
  }

  static inline std::atomic<int64_t> held = 0;
  static inline std::atomic<int64_t> peak = 0;
};
#else
// The same two calls as the counting meter, answered from the kernel's figures for the whole
// process.
class HeapMeter {
 public:
  double Reset() {
    // Writing 5 here makes Linux set the peak resident size back to the present one. The stream is
    // a temporary, so the write has reached the kernel before the status is read.
    std::ofstream("/proc/self/clear_refs") << "5";
    return Status("VmRSS:");
  }
  double Peak() const { return Status("VmHWM:"); }

 private:
  static double Status(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
      // The kernel gives kilobytes: from "VmHWM:   204800 kB" std::stod skips the blanks, stops at
      // the unit and yields 204800, which is 200 megabytes.
      if (line.starts_with(field)) return std::stod(line.substr(field.size())) / 1024;
    }
    return 0;
  }
};
#endif

// Writes the save again under another statement of its table, or in another text encoding.
void Rewrite(const std::string& folder, const std::string& create,
             const std::string& encoding = "UTF-8") {
  Database file = Database::Open(":memory:");
  // SQLite fixes the encoding once a database has content, so this has to come before the table is
  // created.
  file.Run(("PRAGMA encoding = '" + encoding + "'").c_str());
  file.Run(create.c_str());
  for (const Database::Row& row : Query(SavePath(folder), "SELECT key, value FROM preferences")) {
    file.Run("INSERT INTO preferences VALUES (?, ?)", {row[0], row[1]});
  }
  // VACUUM INTO refuses a file that already has content, so the old save goes first. By now its
  // rows are all in the memory database.
  fs::remove(SavePath(folder));
  file.Run("VACUUM INTO ?", {SavePath(folder)});
}

// Rows numbered from 1 to `count`, for statements that make many.
std::string Numbers(int count) {
  // Numbers(3) yields 1, 2 and 3: the recursion adds one for as long as the value is below the
  // count. The blank at the end lets the caller append its statement directly.
  return "WITH RECURSIVE numbers(value) AS (SELECT 1 UNION ALL SELECT value + 1 FROM numbers "
         "WHERE value < " +
         std::to_string(count) + ") ";
}

// Replaces the whole content. Binary mode keeps each byte as given, which the cases that patch a
// database file rely on.
void Overwrite(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

std::string Content(const std::string& path) { return engine::ReadFile(path).value(); }

// One way in which a folder can be found. `harm` changes the played folder; `logged` lists a piece
// of each error line that the first session must log; `check` looks at the folder after it; `reach`
// answers the path by which the game is told of the folder, when that is not the folder itself.
struct Case {
  const char* name;
  // Runs on a fresh copy of the played save while no game is running.
  std::function<void(const std::string& folder)> harm;
  // Play takes these errors one by one and then expects none to be left, so an error that is not
  // listed fails the case as surely as a listed one that is missing.
  std::vector<std::string> logged;
  // Runs after the session has quit and before the next one starts, so it sees exactly what the
  // first session left.
  std::function<void(const std::string& folder)> check = {};
  std::function<std::string(const std::string& folder)> reach = {};
  // What happens to the folder while the game runs, after it has loaded and opened both files.
  std::function<void(const std::string& folder)> during = {};
};

// The most that a session may add to what the process holds, however large the files it finds.
constexpr double kSessionMegabytes = 200;

// Another copy of the records file, with its text in UTF-16.
void RewriteRecordsInUtf16(const std::string& folder) {
  Database file = Database::Open(":memory:");
  file.Run("PRAGMA encoding = 'UTF-16le'");
  // The statements come from the file itself, so the copy has the same tables and differs only in
  // its encoding.
  const Rows tables =
      Query(RecordsPath(folder), "SELECT name, sql FROM sqlite_master WHERE type = 'table'");
  for (const Database::Row& table : tables) {
    file.Run(std::get<std::string>(table[1]).c_str());
    const std::string name = std::get<std::string>(table[0]);
    for (const Database::Row& row : Query(RecordsPath(folder), ("SELECT * FROM " + name).c_str())) {
      // One placeholder for each column: a row of four gives "?, ?, ?, ?".
      std::string places = "?";
      for (size_t i = 1; i < row.size(); ++i) places += ", ?";
      const std::string insert = "INSERT INTO " + name + " VALUES (" + places + ")";
      // The values are passed as a written-out list, so each width needs its own call: medals have
      // two columns and scores four. A table of another width would be created here but stay
      // empty.
      if (row.size() == 2) file.Run(insert.c_str(), {row[0], row[1]});
      if (row.size() == 4) file.Run(insert.c_str(), {row[0], row[1], row[2], row[3]});
    }
  }
  fs::remove(RecordsPath(folder));
  file.Run("VACUUM INTO ?", {RecordsPath(folder)});
}

class HostileFoldersTest : public PlayTest {
 protected:
  static GameData& data() { return GameData::instance(); }

  // Fills the data folder with the played save: the first time by playing, and then as a copy.
  void StartFromPlayedSave() {
    // Shared by all the tests of the process: whichever comes first plays the save, and the others
    // copy it. The order of the tests therefore does not matter, and one can run alone.
    static const TempFolder played;
    static bool isMade = false;
    config.isSaveKey = IsSaveKey;
    // An earlier case may have pointed the game at a link, so the path is set back before anything
    // is launched.
    config.dataFolder = folder;
    if (!isMade) {
      Restart();
      Launch("Title");
      Jorvu::SocialControl::instance().Login();
      Wait(1);
      // ExpectPlayersProgress looks for just these coins, this bird and this best score later on.
      // The assertions at the end of this method also need the signed-in session to have left
      // records and medals.
      data().IncrCoin(kCoins);
      data().AddCharacter(kBird);
      data().ResetInGameData();
      data().IncrScore(kBest);
      data().FlushInGameData();
      Wait(1);
      // The session ends before its folder is copied, so the copy is not taken in the middle of a
      // write.
      Quit();
      fs::copy(config.dataFolder, played.path(), fs::copy_options::recursive);
      isMade = true;
    }
    // Also ends a session left over from an earlier case, before its folder is deleted under it.
    Quit();
    fs::remove_all(folder);
    fs::copy(played.path(), folder, fs::copy_options::recursive);
    // What the folder holds before any harm, and what Play compares the folder with after the
    // session.
    playedKeys = KeysOf(SavePath(folder));
    records = Records(folder);
    medals = Medals(folder);
    // Two empty lists would compare equal later and prove nothing, so the played save must have
    // some of each.
    ASSERT_FALSE(records.empty());
    ASSERT_FALSE(medals.empty());
  }

  void ExpectPlayersProgress(const std::string& when) {
    // A lower bound, because this also runs in the second session, which has five coins more; Play
    // checks the exact sum there.
    EXPECT_GE(data().GetCoin(), kCoins) << when;
    EXPECT_EQ(data().GetScoreBest(), kBest) << when;
    const std::vector<int>& birds = data().GetCharacters();
    EXPECT_NE(std::find(birds.begin(), birds.end(), kBird), birds.end()) << when;
  }

  // The order carries the test: harm, a session that has to cope with it, a change of the player's
  // data, a look at the files, and a second session that has to be quiet. The second one shows
  // that the trouble was settled on disk and not merely in memory.
  void Play(const Case& hostile) {
    SCOPED_TRACE(hostile.name);
    StartFromPlayedSave();
    // HasWarning must find only what this case caused, not what an earlier one did.
    warnings.clear();
    hostile.harm(folder);
    static HeapMeter meter;
    // Taken after the harm, so the memory that it took to build millions of rows is not charged to
    // the session.
    const double heldAtStart = meter.Reset();
    if (hostile.reach) config.dataFolder = hostile.reach(folder);
    Restart();
    Launch("Title");
    // Even when the game was told of the folder through a link, it must work with the real path
    // behind it.
    EXPECT_EQ(engine::CurrentRun().dataFolder, fs::canonical(folder).string());
    ExpectPlayersProgress("as the folder was found");
    // The games service opens its file on the first request, the records' catch-up at sign-in.
    Jorvu::SocialControl::instance().Login();
    Wait(1);
    ExpectScreensShowTheRecords();
    // Stays empty until the callback runs, and also when the callback brings no progress, so a
    // failed request ends in the failure of the wait below.
    std::optional<std::vector<engine::AchievementProgress>> answer;
    engine::GamesService::instance().LoadAchievements(
        SocialAchieveKeys::AllAchieveKeys(),
        {this, [&](const std::optional<std::vector<engine::AchievementProgress>>& progress) {
           answer = progress;
         }});
    ASSERT_TRUE(WaitUntil([&] { return answer.has_value(); }));
    // The request names only the game's own medals, so a million foreign rows in the file must not
    // change the count.
    EXPECT_EQ(answer->size(), medals.size());
    ASSERT_TRUE(engine::Preferences::Flush());
    for (const std::string& line : hostile.logged) EXPECT_TRUE(TookError(line)) << line;
    EXPECT_TRUE(TakeErrors().empty());
    // Both files are open and flushed by now, so whatever happens to the folder here happens
    // behind the game's back.
    if (hostile.during) hostile.during(folder);
    // Gives the game something to write after the folder has changed. The flush must succeed even
    // where the save was replaced, moved or deleted.
    data().IncrCoin(5);
    ASSERT_TRUE(engine::Preferences::Flush());
    Quit();
    // The peak of the session above what it started from, so that other cases' do not count.
    EXPECT_LT(meter.Peak() - heldAtStart, kSessionMegabytes);

    // Keys may be added in a session, but each one that was played must still be there.
    const std::set<std::string> kept = KeysOf(SavePath(folder));
    EXPECT_TRUE(std::includes(kept.begin(), kept.end(), playedKeys.begin(), playedKeys.end()));
    for (const std::string& file : {SavePath(folder), RecordsPath(folder)}) {
      // Cases that begin in UTF-16 must end in UTF-8 too, for the save as well as for the records.
      EXPECT_EQ(Query(file, "PRAGMA encoding"), Rows{{"UTF-8"}}) << file;
    }
    EXPECT_EQ(Records(folder), records);
    EXPECT_EQ(Medals(folder), medals);
    if (hostile.check) hostile.check(folder);

    // The coins must come to 3000 + 5 = 3005, which shows that the first session's last write is
    // what this one reads. With no error logged, the harm is not found a second time.
    Relaunch("Title");
    ExpectPlayersProgress("in the next session");
    EXPECT_EQ(data().GetCoin(), kCoins + 5);
    EXPECT_TRUE(TakeErrors().empty());
  }

  // The records and the medals screens, each showing the player's own record or medals, as the
  // title's buttons open them.
  void ExpectScreensShowTheRecords() {
    engine::GamesService::instance().ShowLeaderboards();
    // Looked up again at each poll, because the screen may not be there yet on the first ones.
    const auto records = [] { return engine::Scenes::FindFirst<LeaderboardScreen>(); };
    ASSERT_TRUE(WaitUntil([&] {
      return records() && std::ranges::all_of(records()->boards, [](const auto& board) {
               return board.answer.has_value();
             });
    }));
    for (const LeaderboardScreen::Board& board : records()->boards) {
      // Two levels of optional: the outer one is empty while the request runs, the inner one when
      // it brought nothing. The wait above settled the first, so this checks the second.
      ASSERT_TRUE(board.answer->has_value()) << board.id;
      EXPECT_TRUE((*board.answer)->own.has_value()) << board.id;
    }
    engine::GamesService::instance().ShowAchievements();
    const auto medals = [] { return engine::Scenes::FindFirst<AchievementScreen>(); };
    ASSERT_TRUE(WaitUntil([&] {
      // Waiting for either outcome lets a failure show at once in the check below, rather than as
      // a wait that ran out.
      return medals() && (medals()->widSteps->activeSelf() || medals()->widFailed->activeSelf());
    }));
    EXPECT_FALSE(medals()->widFailed->activeSelf());
  }

  // Looks for a part of a line, so a case can name a file or a reason without repeating the whole
  // message.
  bool HasWarning(const std::string& text) const {
    return std::any_of(warnings.begin(), warnings.end(), [&](const std::string& line) {
      return line.find(text) != std::string::npos;
    });
  }

  // Where the played save lies; some cases reach it by another path.
  const std::string folder = config.dataFolder;
  std::set<std::string> playedKeys;
  Rows records;
  Rows medals;
};

// Moved aside, the stray is in the folder under a damaged copy's name.
bool HasStrayCopy(const std::string& folder, const std::string& suffix) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // The number between the two parts is left open: with the suffix "-wal", both
    // "preferences.db.damaged-1-wal" and a copy numbered 7 count.
    if (name.starts_with("preferences.db.damaged-") && name.ends_with(suffix)) return true;
  }
  return false;
}

TEST_F(HostileFoldersTest, KeepThePlayersProgress) {
  static const TempFolder elsewhere;
  // Several cases use this one path for a file beyond the game's folder. Each removes or
  // overwrites what the one before left there.
  const std::string outside = elsewhere.path() + "/backup.db";
  const auto linkTo = [&](const std::string& target, const std::string& name) {
    const std::string link = elsewhere.path() + "/" + name;
    // Creating a link fails where the name is taken. The removal deletes the link itself and
    // leaves its target alone.
    fs::remove(link);
    fs::create_symlink(target, link);
    return link;
  };
  const auto changeRecords = [](std::vector<std::string> statements) {
    // The closure keeps its own copy of the statements, because the argument is gone by the time
    // Play calls the harm.
    return [statements](const std::string& folder) {
      Database file = Database::Open(RecordsPath(folder));
      for (const std::string& statement : statements) file.Run(statement.c_str());
    };
  };
  const auto nothing = [](const std::string&) {};
  // Several of these lambdas hold references to the locals above, so the list must not outlive
  // this test.
  const std::vector<Case> cases = {
      {"a home whose parent is a link",
       nothing,
       {},
       {},
       [&](const std::string& folder) {
         // The link stands for the parent, and the folder's own name is added to it: for
         // "a/b/save", "home" leads to "a/b" and the answer ends in "home/save".
         const fs::path real(folder);
         return linkTo(real.parent_path(), "home") + "/" + real.filename().string();
       }},
      {"a save folder that is itself a link, to a synced one",
       nothing,
       {},
       {},
       [&](const std::string& folder) { return linkTo(folder, "synced"); }},
      {"a records file with the statistics that a database tool's ANALYZE adds",
       changeRecords({"ANALYZE"}),
       {"games_service.db holds"}},
      {"a records file with rows of the wrong type",
       changeRecords({"INSERT INTO achievements VALUES ('achv_game_score_09', 'most')",
                      "INSERT INTO scores VALUES ('leader_birds_found', 'rival', 'many', 0)"}),
       {"holds a text as its percent, where a number belongs"},
       [](const std::string& folder) {
         // The rival's row is allowed to vanish from the records in use, but the file as it was
         // found must survive as a copy.
         EXPECT_EQ(Query(RecordsPath(folder) + ".damaged-1",
                         "SELECT count(*) FROM scores WHERE player = 'rival'"),
                   Rows{{int64_t{1}}});
       }},
      {"a records file in UTF-16", RewriteRecordsInUtf16, {"games_service.db holds"}},
      {"the table written by hand",
       [](const std::string& folder) {
         // Different in letter case and spacing but the same table in substance, so no error may
         // be logged.
         Rewrite(folder, "create table preferences(key text primary key,  value) without rowid");
       },
       {}},
      {"the table renamed by a database tool",
       [](const std::string& folder) {
         Rewrite(folder,
                 "CREATE TABLE \"preferences\"(\"key\" TEXT, [value], PRIMARY KEY(`key`)) "
                 "WITHOUT ROWID");
       },
       {}},
      {"text in UTF-16",
       [](const std::string& folder) {
         Rewrite(folder, "CREATE TABLE preferences (key TEXT PRIMARY KEY, value) WITHOUT ROWID",
                 "UTF-16le");
       },
       {"another encoding"},
       [](const std::string& folder) {
         EXPECT_EQ(Query(SavePath(folder) + ".damaged-1", "PRAGMA encoding"), Rows{{"UTF-16le"}});
       }},
      {"an index with a collation that no one has",
       [](const std::string& folder) {
         // SQLite would refuse to create an index with an unknown collation, so it gets a real
         // one, and its name is changed in the bytes afterwards. The connection ends with this
         // statement, before the file is read.
         Database::Open(SavePath(folder))
             .Run("CREATE INDEX sorted ON preferences (value COLLATE NOCASE)");
         std::string bytes = Content(SavePath(folder));
         // The new name has the same six letters' length, so nothing else in the file moves and
         // only the collation is wrong.
         bytes.replace(bytes.find("NOCASE"), 6, "NOCASX");
         Overwrite(SavePath(folder), bytes);
       },
       {"holds tables, indexes"}},
      {"statistics that a database tool gathered",
       [](const std::string& folder) { Database::Open(SavePath(folder)).Run("ANALYZE"); },
       {"holds tables, indexes"}},
      {"a header that claims a later format, which SQLite reads but never writes",
       [](const std::string& folder) {
         std::string bytes = Content(SavePath(folder));
         // Byte 18 of an SQLite header is the write version, for which 1 and 2 are known. The read
         // version in the next byte is left alone, so the file still opens for reading.
         bytes[18] = 3;
         Overwrite(SavePath(folder), bytes);
       },
       {"a format that cannot be written"}},
      {"a rollback journal that a tool killed mid-write left hot",
       [](const std::string& folder) {
         // A copy of the file and its journal taken in the middle of a write that emptied the
         // table is what a kill leaves.
         const std::string scratch = folder + "/scratch.db";
         fs::copy_file(SavePath(folder), scratch);
         Database file = Database::Open(scratch);
         // Only a rollback journal gives the state wanted here: changed pages in the file itself
         // and the old ones beside it.
         file.Run("PRAGMA journal_mode = DELETE");
         // With room for two pages, SQLite has to push changed pages into the file long before the
         // transaction ends.
         file.Run("PRAGMA cache_size = 2");
         file.Run("BEGIN IMMEDIATE");
         file.Run("DELETE FROM preferences");
         // Pages that the write no longer touches are the first to reach the file.
         file.Run("CREATE TABLE filler (text)");
         // 3000 rows of 900 characters are about 2.7 MB, far more than the cache holds, so the
         // emptied table reaches the file while the journal still has the old rows.
         file.Run(
             (Numbers(3000) + "INSERT INTO filler SELECT printf('%.*c', 900, 'x') FROM numbers")
                 .c_str());
         ASSERT_TRUE(fs::exists(scratch + "-journal"));
         // Both files are copied while the transaction is open, since the rollback below restores
         // the one and removes the other. The journal takes the save's name, by which SQLite finds
         // it and plays it back at the next opening.
         fs::copy_file(scratch, SavePath(folder), fs::copy_options::overwrite_existing);
         fs::copy_file(scratch + "-journal", SavePath(folder) + "-journal");
         file.Run("ROLLBACK");
         fs::remove(scratch);
       },
       {}},
      {"a folder, a link and a pipe named like the save's logs",
       [&](const std::string& folder) {
         fs::create_directory(SavePath(folder) + "-wal");
         Overwrite(outside, "not the game's");
         fs::create_symlink(outside, SavePath(folder) + "-shm");
         // Opening a pipe for reading can block until someone writes to it, so a session that took
         // this for a journal could hang.
         ASSERT_EQ(mkfifo((SavePath(folder) + "-journal").c_str(), 0600), 0);
         fs::create_directory(RecordsPath(folder) + "-wal");
       },
       {"preferences.db-wal is not a file", "preferences.db-shm is not a file",
        "preferences.db-journal is not a file", "games_service.db-wal is not a file"},
       [&](const std::string& folder) {
         // The link has to be moved aside as a link: following it would change or remove a file
         // that belongs to someone else.
         EXPECT_EQ(Content(outside), "not the game's");
         for (const char* suffix : {"-wal", "-shm", "-journal"}) {
           EXPECT_TRUE(HasStrayCopy(folder, suffix)) << suffix;
         }
       }},
      {"damaged copies numbered at the top of the range",
       [](const std::string& folder) {
         // The last is beyond any number the game writes, so it is not one of its copies.
         for (const char* number :
              {"1", "1-wal", "2147483646", "2147483647", "18446744073709551615"}) {
           Overwrite(SavePath(folder) + ".damaged-" + number, "an old copy");
         }
         // A table that the save should not have makes the game set the file aside, and so forces
         // it to choose a number above 2147483647, the largest that 32 signed bits hold.
         Database::Open(SavePath(folder)).Run("CREATE TABLE notes (text)");
       },
       {"damaged-2147483648"},
       [this](const std::string& folder) {
         EXPECT_EQ(Query(SavePath(folder) + ".damaged-2147483648",
                         "SELECT count(*) FROM sqlite_master WHERE name = 'notes'"),
                   Rows{{int64_t{1}}});
         // Beside the new copy the two highest earlier ones stay, while number 1 and its log are
         // deleted, each with a warning. The last name is left alone, as it counts for no copy.
         EXPECT_TRUE(fs::exists(SavePath(folder) + ".damaged-2147483646"));
         EXPECT_TRUE(fs::exists(SavePath(folder) + ".damaged-2147483647"));
         EXPECT_TRUE(fs::exists(SavePath(folder) + ".damaged-18446744073709551615"));
         for (const char* number : {"1", "1-wal"}) {
           const std::string old = SavePath(folder) + ".damaged-" + number;
           EXPECT_FALSE(fs::exists(old));
           EXPECT_NE(
               std::find(warnings.begin(), warnings.end(), "Deleted the old damaged copy " + old),
               warnings.end());
         }
       }},
      {"a save with a second name outside the folder",
       [&](const std::string& folder) {
         fs::remove(outside);
         fs::create_hard_link(SavePath(folder), outside);
       },
       {},
       [&](const std::string& folder) {
         // The session must have parted the two names, so that each now has a file to itself.
         EXPECT_EQ(fs::hard_link_count(SavePath(folder)), 1u);
         EXPECT_EQ(fs::hard_link_count(outside), 1u);
         // The outside name still has 3000 coins, although the session went on to save 3005.
         EXPECT_EQ(Query(outside, "SELECT value FROM preferences WHERE key = '_COIN'"),
                   Rows{{int64_t{kCoins}}});
       }},
      {"more rows than the game ever writes",
       [](const std::string& folder) {
         // The keys run from _AD_VIEW_PROD_100001 to _AD_VIEW_PROD_250000, all with six digits, so
         // the pattern in the check below counts exactly these.
         Database::Open(SavePath(folder))
             .Run((Numbers(150000) + "INSERT INTO preferences SELECT '_AD_VIEW_PROD_' || "
                                     "(100000 + value), value FROM numbers")
                      .c_str());
       },
       {"holds more than the game ever writes"},
       [](const std::string& folder) {
         EXPECT_EQ(Query(SavePath(folder) + ".damaged-1",
                         "SELECT count(*) FROM preferences WHERE key GLOB "
                         "'_AD_VIEW_PROD_[0-9][0-9][0-9][0-9][0-9][0-9]'"),
                   Rows{{int64_t{150000}}});
         // The save in use must have left the flood behind; Play itself checks that the played
         // keys are still among the few that remain.
         EXPECT_LT(KeysOf(SavePath(folder)).size(), 1000u);
       }},
      {"records that lack what the save has earned, as after a disk that refused them",
       changeRecords(
           {"UPDATE scores SET value = value / 2",
            "DELETE FROM achievements WHERE rowid > (SELECT min(rowid) FROM achievements)"}),
       {}},
      {"two million records and medals, the player's own best among them of the wrong type",
       changeRecords(
           {Numbers(1'000'000) +
                "INSERT INTO achievements SELECT printf('achv_rival_%07d', value), "
                "value % 101 FROM numbers",
            Numbers(1'000'000) + "INSERT INTO scores SELECT 'leader_best_scores', "
                                 "printf('rival-%07d', value), value, value FROM numbers",
            "UPDATE scores SET value = 'lots' WHERE player = 'local-player' AND leaderboard = "
            "'leader_best_scores'"}),
       {"player 'local-player') holds a text as its value, where a whole number belongs"},
       [](const std::string& folder) {
         // The million added rivals and the player's own two records, one of them with the wrong
         // type: the copy must hold everything that was found.
         EXPECT_EQ(Query(RecordsPath(folder) + ".damaged-1", "SELECT count(*) FROM scores"),
                   Rows{{int64_t{1'000'002}}});
         const Rows kept = Query(RecordsPath(folder),
                                 "SELECT (SELECT count(*) FROM scores) + (SELECT count(*) FROM "
                                 "achievements)");
         // Of two million added rows at most 100,002 may be taken over, counted across both
         // tables.
         EXPECT_LE(std::get<int64_t>(kept.at(0).at(0)), 100'000 + 2);
       }},
      {"a records file whose player column is worked out by a formula",
       [](const std::string& folder) {
         // Rows are read before the files are deleted, and the logs go with the file, so that none
         // is left to be applied to the new one.
         const Rows scores =
             Query(RecordsPath(folder), "SELECT leaderboard, value, time FROM scores");
         const Rows medals = Query(RecordsPath(folder), "SELECT id, percent FROM achievements");
         for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(RecordsPath(folder) + suffix);
         Database file = Database::Open(RecordsPath(folder));
         // The column is worked out at each reading. One value has 300,000,000 characters, about
         // 286 MB, so a session that read even one of them would exceed kSessionMegabytes.
         file.Run(
             "CREATE TABLE scores (leaderboard TEXT PRIMARY KEY, player TEXT AS (printf('%.*c', "
             "300000000, 'x')), value INTEGER NOT NULL, time INTEGER NOT NULL)");
         file.Run("CREATE TABLE achievements (id TEXT PRIMARY KEY, percent REAL NOT NULL)");
         for (const Database::Row& row : scores) {
           // The columns are named because SQLite accepts no value for one that it works out
           // itself.
           file.Run("INSERT INTO scores (leaderboard, value, time) VALUES (?, ?, ?)",
                    {row[0], row[1], row[2]});
         }
         for (const Database::Row& row : medals) {
           file.Run("INSERT INTO achievements VALUES (?, ?)", {row[0], row[1]});
         }
       },
       {"its column player of scores is worked out by a formula"},
       [](const std::string& folder) {
         EXPECT_TRUE(fs::exists(RecordsPath(folder) + ".damaged-1"));
       }},
      {"a records file with a second name outside the folder",
       [&](const std::string& folder) {
         fs::remove(outside);
         fs::create_hard_link(RecordsPath(folder), outside);
       },
       {},
       [&](const std::string& folder) {
         // The file itself is in order, so the second name calls for a warning but for no error.
         EXPECT_TRUE(HasWarning(RecordsPath(folder) + " has more than one name"));
         EXPECT_EQ(fs::hard_link_count(RecordsPath(folder)), 1u);
         EXPECT_EQ(fs::hard_link_count(outside), 1u);
         EXPECT_EQ(Query(outside, "SELECT count(*) FROM scores WHERE player = 'local-player'"),
                   Rows{{int64_t{2}}});
       }},
      {"the records file replaced by another while the game runs, as by a restored backup",
       nothing,
       {},
       [this](const std::string& folder) {
         EXPECT_TRUE(HasWarning(RecordsPath(folder) + " was replaced while the game ran"));
         // The value 1 is what the backup brought. It must end up in the copy, while the records
         // in use keep the scores that the game knew.
         EXPECT_EQ(Query(RecordsPath(folder) + ".damaged-1",
                         "SELECT DISTINCT value FROM scores WHERE player = 'local-player'"),
                   Rows{{int64_t{1}}});
       },
       {},
       [](const std::string& folder) {
         // Built inside the same folder, so that the rename below stays within one file system and
         // puts it in place in a single step.
         const std::string backup = folder + "/backup.db";
         Database::Replace(
             backup,
             {"CREATE TABLE IF NOT EXISTS scores (leaderboard TEXT, player TEXT, value INTEGER NOT "
              "NULL, time INTEGER NOT NULL, PRIMARY KEY (leaderboard, player))",
              "CREATE TABLE IF NOT EXISTS achievements (id TEXT PRIMARY KEY, percent REAL NOT "
              "NULL)"},
             [](Database& file) {
               file.Run(
                   "INSERT INTO scores VALUES ('leader_best_scores', 'local-player', 1, 0), "
                   "('leader_birds_found', 'local-player', 1, 0)");
             },
             false);
         // The name now leads to another file, while the game still holds the old one open.
         fs::rename(backup, RecordsPath(folder));
       }},
      {"another computer's save renamed into place by a sync client while the game runs",
       nothing,
       {},
       [&](const std::string& folder) {
         // What the sync client brought is kept byte for byte, although the player goes on with
         // the coins of the running game.
         EXPECT_EQ(Content(SavePath(folder) + ".damaged-1"), Content(outside));
         // The game's log was its own file's, and would be replayed onto the one kept.
         EXPECT_FALSE(fs::exists(SavePath(folder) + ".damaged-1-wal"));
         EXPECT_TRUE(HasWarning("was replaced while the game ran"));
       },
       {},
       [&](const std::string& folder) {
         fs::remove(outside);
         Database other = Database::Open(outside);
         other.Run("CREATE TABLE preferences (key TEXT PRIMARY KEY, value) WITHOUT ROWID");
         // An amount that neither 3000 nor 3005 could be mistaken for, should the wrong save win.
         other.Run("INSERT INTO preferences VALUES ('_COIN', 6009)");
         // Leaves the log mode, so that the whole save is in the one file that is copied next.
         other.Run("PRAGMA journal_mode = DELETE");
         fs::copy_file(outside, folder + "/synced.tmp");
         fs::rename(folder + "/synced.tmp", SavePath(folder));
       }},
      {"a backup copied over the save beside the log of a crash",
       [&](const std::string& folder) {
         fs::remove(outside);
         // The backup is taken before the crash, so it lacks the key that only the log will have.
         fs::copy_file(SavePath(folder), outside);
         // The crash: a write whose log never went into its file, as a kill leaves it.
         const std::string log = SavePath(folder) + "-wal";
         {
           Database crashed = Database::Open(SavePath(folder));
           crashed.Run("INSERT INTO preferences VALUES ('_WRITTEN_BEFORE_THE_CRASH', 1)");
           // Copied while the connection is open, because closing it moves the log's content into
           // the file and deletes the log.
           fs::copy_file(log, log + ".kept");
         }
         // Back in place after the connection has closed, the log looks as if no one had tidied
         // up.
         fs::rename(log + ".kept", log);
         // Puts the time of the backup's copy clearly after that of the log.
         usleep(20'000);
         fs::copy_file(outside, SavePath(folder), fs::copy_options::overwrite_existing);
       },
       {},
       [&](const std::string& folder) {
         // File and log are both set aside, since either might be the one that the player wants
         // back.
         EXPECT_EQ(Content(SavePath(folder) + ".damaged-1"), Content(outside));
         EXPECT_GT(fs::file_size(SavePath(folder) + ".damaged-1-wal"), 0u);
         EXPECT_TRUE(HasWarning("lies beside a log"));
       }},
      {"names like the game's copies that it never wrote",
       [](const std::string& folder) {
         for (const char* name : {"damaged-1", "damaged-2", "damaged-3", "damaged-1-mine.txt"}) {
           // Each file holds its own name, so none of them is a database, although some have names
           // that the game would use.
           Overwrite(SavePath(folder) + "." + name, name);
         }
         fs::create_directory(SavePath(folder) + ".damaged-4-dir");
         fs::create_directory(SavePath(folder) + ".new");
         // Makes the game set the save aside, which brings the numbering and the clearing of old
         // copies into play among these names.
         Database::Open(SavePath(folder)).Run("ANALYZE");
       },
       {"holds tables, indexes", "preferences.db.new is not a file"},
       [](const std::string& folder) {
         // Number 1 goes as the oldest copy, and the save found now becomes number 4. The text
         // file and the directory, whose names merely begin like copies, stay, and the directory
         // that was in the way of ".new" is moved aside.
         EXPECT_FALSE(fs::exists(SavePath(folder) + ".damaged-1"));
         for (const char* name : {"damaged-2", "damaged-3", "damaged-4", "damaged-1-mine.txt",
                                  "damaged-4-dir", "new.damaged-1"}) {
           EXPECT_TRUE(fs::exists(SavePath(folder) + "." + name)) << name;
         }
       }},
      {"thousands of keys without a digit",
       [](const std::string& folder) {
         // The number is spelled in four letters, the lowest place first: 1 gives _AA_BAAA and 26
         // gives _AA_ABAA. Four letters allow 456,976 keys, so 150,000 values never meet in one.
         Database::Open(SavePath(folder))
             .Run((Numbers(150000) +
                   // Before the player's own keys in the order of keys.
                   "INSERT INTO preferences SELECT '_AA_' || char(65 + value % 26, 65 + value / "
                   "26 % 26, 65 + value / 676 % 26, 65 + value / 17576 % 26), value FROM numbers")
                      .c_str());
       },
       {"holds more than the game ever writes"},
       [](const std::string& folder) {
         EXPECT_EQ(Query(SavePath(folder) + ".damaged-1",
                         "SELECT count(*) FROM preferences WHERE key GLOB '_AA_*'"),
                   Rows{{int64_t{150000}}});
         // What was taken over loads whole, so the next start is quiet.
         EXPECT_LT(KeysOf(SavePath(folder)).size(), 100000u);
       }},
      {"a table of another form, without a key, and a million rows",
       [](const std::string& folder) {
         // Without a primary key the table has another form than the game's, so this case combines
         // a wrong table with far too many rows.
         Rewrite(folder, "CREATE TABLE preferences (key, value)");
         Database::Open(SavePath(folder))
             .Run((Numbers(1000000) +
                   "INSERT INTO preferences SELECT '_AD_VIEW_PROD_' || value, value FROM numbers")
                      .c_str());
       },
       {"holds more than the game ever writes"},
       [](const std::string& folder) { EXPECT_LT(KeysOf(SavePath(folder)).size(), 100000u); }},
      {"the folder moved while the game runs",
       nothing,
       {},
       [&](const std::string& folder) {
         // Both files went with the folder, so each must be noticed and named by itself.
         EXPECT_TRUE(HasWarning(SavePath(folder) + " was moved or deleted while the game ran"));
         EXPECT_TRUE(HasWarning(RecordsPath(folder) + " was moved or deleted while the game ran"));
         // The moved folder keeps the files as they were when it went.
         EXPECT_EQ(Query(SavePath(folder + "-moved"),
                         "SELECT value FROM preferences WHERE key = '_COIN'"),
                   Rows{{int64_t{kCoins}}});
         // The moved files hold the state of the flush before the move: 3000 coins and the played
         // records. The five coins earned later belong to the folder that the game made anew.
         EXPECT_EQ(Records(folder + "-moved"), records);
         fs::remove_all(folder + "-moved");
       },
       {},
       [](const std::string& folder) {
         // A folder left there by an earlier run would make the rename fail.
         fs::remove_all(folder + "-moved");
         fs::rename(folder, folder + "-moved");
       }},
      {"the folder deleted while the game runs",
       nothing,
       {},
       [&](const std::string& folder) {
         // Nothing is left on disk to recover from, so Play's checks pass only if the game writes
         // both files anew from what it holds in memory.
         EXPECT_TRUE(HasWarning(SavePath(folder) + " was moved or deleted while the game ran"));
         EXPECT_TRUE(HasWarning(RecordsPath(folder) + " was moved or deleted while the game ran"));
       },
       {},
       [](const std::string& folder) { fs::remove_all(folder); }},
  };
  // One after another, each on a fresh copy of the played save, so no case sees another's harm.
  for (const Case& hostile : cases) Play(hostile);
}

// Values that fail their digests, as when another save's log is replayed onto this one, are
// overwritten by the game's rules; what was found stays in a copy.
TEST_F(HostileFoldersTest, ValuesThatTheGameCannotUseAreCopiedBeforeTheyAreOverwritten) {
  StartFromPlayedSave();
  // Changes the coins behind the game's back without their digest, so the two no longer agree.
  Database::Open(SavePath(config.dataFolder))
      .Run("UPDATE preferences SET value = 999999 WHERE key = '_COIN'");
  Restart();
  Launch("Title");
  EXPECT_EQ(data().GetCoin(), 0);
  EXPECT_TRUE(TookError("[ABUSING]"));
  ASSERT_TRUE(engine::Preferences::Flush());
  Quit();
  // The copy keeps the 999999 that was found, while the save in use has the 0 that the game put in
  // its place.
  EXPECT_EQ(Query(SavePath(config.dataFolder) + ".damaged-1",
                  "SELECT value FROM preferences WHERE key = '_COIN'"),
            Rows{{int64_t{999999}}});
  EXPECT_EQ(Query(SavePath(config.dataFolder), "SELECT value FROM preferences WHERE key = '_COIN'"),
            Rows{{int64_t{0}}});
  // The value written by the game agrees with its digest again, so this start has nothing to
  // report.
  Relaunch("Title");
  EXPECT_TRUE(TakeErrors().empty());
}

// A records file that the player's own account may not write: what is earned meanwhile is logged
// as kept, and the records hold it at the next start, once the file can be written, since the save
// does.
TEST_F(HostileFoldersTest, RecordsEarnedWhileTheirFileIsReadOnlyAreThereAtTheNextStart) {
  StartFromPlayedSave();
  const std::string folder = config.dataFolder;
  // Permissions mean nothing to root, so the session runs as nobody, in a process of its own.
  fs::permissions(folder, fs::perms::all);
  // The session will run under another account, so that account needs to read and write every file
  // here; the records file alone is narrowed again below.
  for (const auto& entry : fs::directory_iterator(folder)) {
    fs::permissions(entry.path(), fs::perms(0666));
  }
  fs::permissions(RecordsPath(folder), fs::perms(0444));
  // The child gives up root for good, which the test process itself must not do, as it still has
  // to change permissions and start the next session.
  const pid_t child = fork();
  if (child == 0) {
    // Exit code 2 means that the account could not be changed, and 3 that the session did not do
    // what is expected; only 0 passes.
    if (setuid(65534) != 0) _exit(2);
    Restart();
    Launch("Title");
    Jorvu::SocialControl::instance().Login();
    Wait(1);
    data().ResetInGameData();
    // The sum is 2468, above the played best of 1234, so both a record and a medal are due that
    // cannot be written now.
    data().IncrScore(kBest * 2);
    data().FlushInGameData();
    Wait(2);
    const bool saved = engine::Preferences::Flush() && data().GetScoreBest() == kBest * 2;
    Quit();
    // Leaves without the test runner's own clean-up, which belongs to the parent. The code is the
    // only result that the parent sees.
    _exit(
        saved && HasWarning(RecordsPath(folder) +
                            " (the folder or the file is read-only). The records and medals earned "
                            "meanwhile are kept")
            ? 0
            : 3);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child killed by a signal has no exit code, so this comes before the code is compared.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Records(folder), records) << "the records unchanged while they could not be written";

  fs::permissions(RecordsPath(folder), fs::perms(0644));
  Restart();
  Launch("Title");
  // The best score comes from the save, which the child could write; the records still have the
  // old one until the sign-in below.
  EXPECT_EQ(data().GetScoreBest(), kBest * 2);
  Jorvu::SocialControl::instance().Login();
  Wait(1);
  ExpectScreensShowTheRecords();
  Quit();
  EXPECT_EQ(Query(RecordsPath(folder),
                  "SELECT value FROM scores WHERE player = 'local-player' AND leaderboard = "
                  "'leader_best_scores'"),
            Rows{{int64_t{kBest * 2}}});
  // The doubled score earned one medal beyond those of the played save, and it must be caught up
  // together with the record.
  EXPECT_EQ(Medals(folder).size(), medals.size() + 1) << "the score ladder's next step";
  EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
