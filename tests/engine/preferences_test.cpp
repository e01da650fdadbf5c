/*
 * Drives the preferences through whole lives of the game, with real SQLite files in the fixture's
 * data folder. A test changes values through Preferences, ends the frame with Step, asks for the
 * file with Flush and loads it afresh with Restart; the result is checked through Preferences or
 * by opening the file as a Database. Between runs the file is damaged, swapped or rewritten, and
 * the next load has to cope. What cannot be undone within one process, such as a kill or a change
 * of user, happens in a forked child that reports by its wait status alone.
 */
#include "engine/prefs/preferences.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "engine/assets/asset_files.h"
#include "engine/base/format.h"
#include "engine/prefs/damaged_copies.h"
#include "engine/prefs/save_file.h"
#include "support/engine_test.h"

namespace {

namespace fs = std::filesystem;
namespace Preferences = engine::Preferences;

// While this lives no file can grow past the limit, as on a full disk.
class FullDisk {
 public:
  // Lowers just the soft limit and leaves the hard one as it was, so the destructor may raise it
  // again without being root. The limit holds for the whole process, its other threads included.
  explicit FullDisk(rlim_t limit) {
    getrlimit(RLIMIT_FSIZE, &normal);
    const rlimit full{limit, normal.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);
  }
  ~FullDisk() { setrlimit(RLIMIT_FSIZE, &normal); }

 private:
  rlimit normal{};
};

// A fixture whose unit of work is the frame: WriteFrame gives one number to forty keys and
// SavedFrame wants the same number back from each, so a save that mixes two frames shows up as a
// disagreement. SavedFrame asks Preferences, so it tells what the file holds only after a Restart.
class PreferencesTest : public EngineTest {
 protected:
  static constexpr int kKeysPerFrame = 40;

  std::string savePath() const { return config.dataFolder + "/preferences.db"; }
  static std::string Content(const std::string& path) { return engine::ReadFile(path).value(); }
  static void Overwrite(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
  }

  // Enough to span many pages of the file.
  void WriteFrame(int number) {
    for (int key = 0; key < kKeysPerFrame; ++key) {
      Preferences::SetString(std::to_string(key), std::to_string(number) + std::string(700, ' '));
    }
    Step();
  }

  // The number that WriteFrame left in every key; fails the test when they disagree.
  static int SavedFrame() {
    const std::string first = Preferences::GetString("0", "0");
    for (int key = 1; key < kKeysPerFrame; ++key) {
      EXPECT_EQ(Preferences::GetString(std::to_string(key), "0"), first);
    }
    // std::stoi stops at the padding, so "1002" and its 700 spaces give 1002; with no save at all
    // the answer is 0.
    return std::stoi(first);
  }

  // Plays in a process of its own, which dies without any cleaning up, and answers its status.
  int RunAndDie(const std::function<void()>& play, useconds_t killAfterReturn = 0) {
    // The game is shut down before the fork, as an open SQLite connection must not be carried into
    // a child. Play therefore calls Restart itself.
    Quit();
    const pid_t child = fork();
    if (child == 0) {
      play();
      usleep(killAfterReturn);
      // Failed expectations stay in the child's memory, so they become a normal exit with 1. A
      // death by signal thus means that play passed its checks, which is why tests ask for
      // WIFSIGNALED.
      if (HasFailure()) _exit(1);
      raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
  }

  // Permissions mean nothing to root.
  static void BecomeOrdinaryUser() {
    if (geteuid() == 0) {
      // There is no way back from this setuid, so it is called only inside a play of RunAndDie. A
      // failure leaves just this function, but still makes the child exit with 1.
      ASSERT_EQ(setuid(65534), 0);
    }
  }
};

TEST_F(PreferencesTest, KeepsTypedValuesAcrossRuns) {
  // The length is given because a plain C string would end at the zero byte: 29 bytes before it,
  // the zero itself and 3 bytes of UTF-8 make 33.
  const std::string awkward("'); DROP TABLE preferences;--\0새", 33);
  Preferences::SetInt("int", -7);
  Preferences::SetFloat("float", 0.1f);
  Preferences::SetFloat("whole float", 2);
  Preferences::SetFloat("nan", NAN);
  Preferences::SetString(awkward, awkward);
  Preferences::SetString("digits", "12");
  Preferences::SetString("empty", "");
  Preferences::SetInt("deleted", 1);
  Step();
  ASSERT_TRUE(Preferences::Flush());
  Preferences::DeleteKey("deleted");
  Restart();

  EXPECT_EQ(Preferences::GetInt("int"), -7);
  EXPECT_EQ(Preferences::GetFloat("float"), 0.1f);
  EXPECT_EQ(Preferences::GetFloat("whole float"), 2);
  EXPECT_TRUE(std::isnan(Preferences::GetFloat("nan")));
  EXPECT_EQ(Preferences::GetString(awkward), awkward);
  EXPECT_EQ(Preferences::GetString("empty", "default"), "");
  EXPECT_EQ(Preferences::GetInt("digits", 5), 5);
  EXPECT_FALSE(Preferences::HasKey("deleted"));

  Preferences::DeleteAll();
  Restart();
  EXPECT_TRUE(Preferences::Keys().empty());
}

TEST_F(PreferencesTest, AKilledProcessLeavesWholeFramesOnly) {
  for (int round = 1; round <= 12; ++round) {
    // A round adds at most 36 frames, so its numbers stay below the next start: round 11 ends at
    // 11033 and round 12 begins at 12000. A save left from an earlier round therefore fails the
    // check.
    const int start = round * 1000;
    // The wait before the kill goes through 400, 800, 1200 and 0 microseconds as the rounds go by,
    // so the writer is cut off at different points.
    const int status = RunAndDie(
        [&] {
          Restart();
          WriteFrame(start);
          Preferences::Flush();
          for (int frame = 1; frame <= round * 3; ++frame) WriteFrame(start + frame);
          Preferences::SetString("0", "-1");  // Half of a frame that never ends.
        },
        round % 4 * 400);
    ASSERT_TRUE(WIFSIGNALED(status));
    Restart();
    // Were the unfinished frame saved, key 0 would read -1, below start and unlike the other 39
    // keys.
    EXPECT_GE(SavedFrame(), start);
  }
}

TEST_F(PreferencesTest, ADamagedSaveIsMovedAsideUntouched) {
  WriteFrame(1);
  Quit();
  const std::string good = Content(savePath());
  const std::string otherPath = config.dataFolder + "/other.db";
  engine::Database::Open(otherPath).Run("PRAGMA user_version = 7");
  const std::string withoutTables = Content(otherPath);
  // The order matters: case i has to end up in copy i + 1, also once older copies have been
  // dropped. The last case is a valid database, only without a table.
  const std::vector<std::string> damaged = {
      std::string(5000, 'x'),
      "x",
      good.substr(0, good.size() / 2),
      good.substr(0, 4096) + std::string(good.size() - 4096, '\x7f'),
      "",
      withoutTables};

  for (size_t i = 0; i < damaged.size(); ++i) {
    Quit();
    Overwrite(savePath(), damaged[i]);
    Restart();
    EXPECT_TRUE(Preferences::Keys().empty());
    EXPECT_TRUE(TookError(savePath() + ".damaged-" + std::to_string(i + 1))) << i;
    WriteFrame(2);
    Restart();
    EXPECT_EQ(SavedFrame(), 2);
  }
  // Only the latest few copies stay.
  for (size_t i = 0; i < damaged.size(); ++i) {
    const std::string aside = savePath() + ".damaged-" + std::to_string(i + 1);
    // With three copies kept out of six, cases 0 to 2 are gone, as 2 + 3 < 6, and cases 3 to 5 are
    // there byte for byte.
    if (i + engine::DamagedCopies::kKept < damaged.size()) {
      EXPECT_FALSE(fs::exists(aside)) << aside;
    } else {
      EXPECT_EQ(Content(aside), damaged[i]);
    }
  }
}

TEST_F(PreferencesTest, SqlThatASaveCarriesNeitherRunsNorStays) {
  // The triggers would swallow new rows, block deletes or empty the table after an update, so they
  // have to be found at load, before a write can set them off. The view, table and index must not
  // survive the rewrite either.
  const std::vector<std::string> additions = {
      "CREATE TRIGGER t BEFORE INSERT ON preferences BEGIN SELECT RAISE(IGNORE); END",
      "CREATE TRIGGER t BEFORE DELETE ON preferences BEGIN SELECT RAISE(ABORT, 'no'); END",
      "CREATE TRIGGER t AFTER UPDATE ON preferences BEGIN DELETE FROM preferences; END",
      "CREATE VIEW v AS SELECT key FROM preferences",
      "CREATE TABLE extra (x)",
      "CREATE INDEX i ON preferences (value)"};
  for (size_t i = 0; i < additions.size(); ++i) {
    WriteFrame(1);
    Quit();
    engine::Database::Open(savePath()).Run(additions[i].c_str());
    Restart();
    EXPECT_EQ(SavedFrame(), 1) << additions[i];
    EXPECT_TRUE(TookError("moved to " + savePath() + ".damaged-")) << additions[i];
    WriteFrame(2);
    Restart();
    EXPECT_EQ(SavedFrame(), 2) << additions[i];
    EXPECT_EQ(engine::Database::Open(savePath()).Run("SELECT count(*) FROM sqlite_master"),
              std::vector<engine::Database::Row>{{int64_t{1}}});
  }
}

TEST_F(PreferencesTest, ATableIsTheGamesByWhatItMeansHoweverItIsSpelt) {
  struct Form {
    const char* create;
    bool isOwn;
  };
  // The first two differ from the game's table in case, quotes, spacing, a comment or the place of
  // the key constraint, none of which changes its meaning. The others declare something else, yet
  // take the rows of a frame: a value of frame 1 has 701 characters and passes the CHECK for less
  // than 800.
  const Form forms[] = {
      {"create table preferences(key text primary key,  value) without rowid", true},
      {"CREATE TABLE \"Preferences\" ([KEY] Text, `value`, PRIMARY KEY (\"key\")) -- by hand\n"
       "WITHOUT ROWID",
       true},
      {"CREATE TABLE preferences (key TEXT PRIMARY KEY, value)", false},
      {"CREATE TABLE preferences (key TEXT PRIMARY KEY COLLATE NOCASE, value) WITHOUT ROWID",
       false},
      {"CREATE TABLE preferences (key TEXT PRIMARY KEY ON CONFLICT IGNORE, value) WITHOUT ROWID",
       false},
      {"CREATE TABLE preferences (key TEXT PRIMARY KEY, value CHECK (length(value) < 800)) "
       "WITHOUT ROWID",
       false},
      {"CREATE TABLE preferences (value, key TEXT PRIMARY KEY) WITHOUT ROWID", false},
      {"CREATE TABLE preferences (key VARCHAR(9) PRIMARY KEY, value) WITHOUT ROWID", false},
  };
  for (const Form& form : forms) {
    WriteFrame(1);
    Quit();
    {
      auto copy = engine::Database::Open(":memory:");
      copy.Run(form.create);
      for (const auto& row :
           engine::Database::OpenUntouched(savePath()).Run("SELECT key, value FROM preferences")) {
        copy.Run("INSERT INTO preferences (key, value) VALUES (?, ?)", {row[0], row[1]});
      }
      // VACUUM INTO refuses a target that already holds data, so the old save goes first, once its
      // rows are in the copy.
      fs::remove(savePath());
      copy.Run("VACUUM INTO ?", {savePath()});
    }
    Restart();
    EXPECT_EQ(SavedFrame(), 1) << form.create;
    // One of another form is read, and then replaced by the game's own.
    EXPECT_EQ(TookError("moved to " + savePath() + ".damaged-"), !form.isOwn) << form.create;
    WriteFrame(2);
    Restart();
    EXPECT_EQ(SavedFrame(), 2) << form.create;
  }
}

// A save's bytes read in memory load what the game loads from the file, and are the game's own just
// where the file is: the reader that tries saves without a disk is the game's.
TEST_F(PreferencesTest, ASavesBytesInMemoryLoadAsTheFileDoes) {
  using engine::Database;
  WriteFrame(1);
  Quit();
  // In WAL mode, as the game keeps it.
  const std::string own = Content(savePath());
  // Makes the bytes of a save with the same rows but another encoding or table. It reads the rows
  // from savePath(), so it works only until the loop below clears the folder.
  const auto rebuilt = [&](const char* encoding, const char* create) {
    const std::string other = config.dataFolder + "/other.db";
    fs::remove(other);
    auto copy = Database::Open(":memory:");
    copy.Run(engine::Format("PRAGMA encoding = '{0}'", encoding).c_str());
    copy.Run(create);
    for (const auto& row : Database::OpenUntouched(savePath()).Run("SELECT * FROM preferences")) {
      copy.Run("INSERT INTO preferences VALUES (?, ?)", {row[0], row[1]});
    }
    copy.Run("VACUUM INTO ?", {other});
    return Content(other);
  };
  std::string laterFormat = own;
  // Byte 18 of the SQLite header is the version needed for writing, where 2 stands for WAL. With 3
  // there and the version for reading in byte 19 unchanged, the file can be read but not written.
  laterFormat[18] = 3;
  const struct {
    const char* name;
    std::string bytes;
  } saves[] = {
      {"the game's own", own},
      {"another form", rebuilt("UTF-8", "CREATE TABLE preferences (key TEXT PRIMARY KEY, value)")},
      {"UTF-16",
       rebuilt("UTF-16le", "CREATE TABLE preferences (key TEXT PRIMARY KEY, value) WITHOUT ROWID")},
      {"a format that SQLite cannot write", laterFormat},
      {"cut short", own.substr(0, 300)},
      {"damaged pages", own.substr(0, 4096) + std::string(own.size() - 4096, '\x7f')},
      {"no bytes", ""},
  };
  for (const auto& save : saves) {
    SCOPED_TRACE(save.name);
    engine::SaveFile::Values inMemory;
    const Database::Reading reading = engine::SaveFile::ReadImage(save.bytes, inMemory);
    fs::remove_all(config.dataFolder);
    fs::create_directories(config.dataFolder);
    // No bytes stand for no file at all; a file of length zero is another case, and counts as
    // damaged.
    if (!save.bytes.empty()) Overwrite(savePath(), save.bytes);
    engine::SaveFile::Values fromFile;
    { const engine::SaveFile file(config.dataFolder, fromFile); }
    EXPECT_EQ(inMemory, fromFile);
    EXPECT_EQ(inMemory.size(), reading == Database::Reading::NoFile ? 0u : kKeysPerFrame);
    // Only a plain Read leaves the file in place. Bytes that were read but are not the game's own
    // go aside, and so do bytes that gave no values.
    EXPECT_EQ(reading != Database::Reading::Read && !save.bytes.empty(),
              fs::exists(savePath() + ".damaged-1"));
    TakeErrors();
  }
}

TEST_F(PreferencesTest, RowsThatTheGameNeverWritesAreSetAsideUnread) {
  config.isSaveKey = [](std::string_view key) { return key.starts_with('_'); };
  Restart();
  Preferences::SetString("_kept", "yes");
  Preferences::SetInt("_number", 3);
  Step();
  Quit();
  {
    auto file = engine::Database::Open(savePath());
    file.Run("INSERT INTO preferences VALUES ('unknown', 1), (x'5f62', 2), ('_blob', x'00')");
    // Twenty megabytes that a load must neither keep nor rewrite.
    file.Run("INSERT INTO preferences VALUES ('_huge', printf('%.*c', 20000000, 'x'))");
    // This key has 5001 characters, the underscore and 5000 more, so it passes isSaveKey and has
    // to be refused for its length.
    file.Run("INSERT INTO preferences VALUES (printf('_%.*c', 5000, 'k'), 4)");
  }
  Restart();
  EXPECT_EQ(Preferences::Keys(), (std::vector<std::string>{"_kept", "_number"}));
  EXPECT_EQ(Preferences::GetString("_kept"), "yes");
  EXPECT_TRUE(TookError("holds 5 entries"));
  ASSERT_TRUE(Preferences::Flush());
  EXPECT_EQ(engine::Database::Open(savePath()).Run("SELECT key FROM preferences ORDER BY key"),
            (std::vector<engine::Database::Row>{{"_kept"}, {"_number"}}));
  EXPECT_EQ(engine::Database::Open(savePath() + ".damaged-1")
                .Run("SELECT count(*) FROM preferences WHERE length(value) = 20000000"),
            std::vector<engine::Database::Row>{{int64_t{1}}});
  Restart();
  EXPECT_EQ(Preferences::GetInt("_number"), 3);
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(PreferencesTest, ASaveThatIsNotAFileIsNeverFollowed) {
  WriteFrame(1);
  Quit();
  const TempFolder elsewhere;
  const std::string target = elsewhere.path() + "/preferences.db";
  fs::rename(savePath(), target);
  const std::string before = Content(target);
  fs::create_symlink(target, savePath());
  Restart();
  EXPECT_TRUE(Preferences::Keys().empty());
  EXPECT_TRUE(TookError("not a file"));
  EXPECT_TRUE(fs::is_symlink(savePath() + ".damaged-1"));
  WriteFrame(2);
  Restart();
  EXPECT_EQ(SavedFrame(), 2);
  EXPECT_FALSE(fs::is_symlink(savePath()));
  EXPECT_EQ(Content(target), before);
  // SQLite follows a link before it names the log, so a -wal here would show that the target had
  // been opened through the link.
  EXPECT_FALSE(fs::exists(target + "-wal"));
}

TEST_F(PreferencesTest, TheLogOfADamagedSaveGoesAsideWithIt) {
  // A clean quit would let SQLite fold the log into the file and delete it. Dying right after
  // Flush leaves a -wal with frame 1 in it.
  RunAndDie([&] {
    Restart();
    WriteFrame(1);
    Preferences::Flush();
  });
  const std::string log = Content(savePath() + "-wal");
  Overwrite(savePath(), "");
  Restart();
  EXPECT_TRUE(Preferences::Open());
  EXPECT_TRUE(TookError("damaged-1"));
  EXPECT_EQ(Content(savePath() + ".damaged-1-wal"), log);
}

TEST_F(PreferencesTest, AFullDiskKeepsTheLastGoodSaveAndLogsOnce) {
  // With no room the first byte already fails; with 20,000 bytes the write of a frame, about 28
  // KB, breaks off midway.
  for (const rlim_t room : {0, 20'000}) {
    WriteFrame(1);
    Restart();
    {
      const FullDisk full(room);
      EXPECT_EQ(SavedFrame(), 1);
      for (int frame = 2; frame < 5; ++frame) {
        WriteFrame(frame);
        EXPECT_FALSE(Preferences::Flush());
      }
      EXPECT_EQ(SavedFrame(), 4);
      // Restarts while the disk is still full, so that saving at the quit fails too. After the
      // block there would be room, and frame 4 would be written.
      Restart();
    }
    const std::vector<std::string> errors = TakeErrors();
    // Three failed flushes and a failed quit make one error, not four.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(savePath() + " (the disk is full)"), std::string::npos) << errors[0];
    EXPECT_EQ(SavedFrame(), 1);
  }
}

TEST_F(PreferencesTest, CatchesUpByItselfOnceTheDiskTakesWritesAgain) {
  const int status = RunAndDie([&] {
    Restart();
    {
      const FullDisk full(0);
      WriteFrame(3);
      EXPECT_FALSE(Preferences::Flush());
    }
    const auto isSaved = [&] {
      try {
        return !engine::Database::Open(savePath()).Run("SELECT 1 FROM preferences").empty();
      } catch (const engine::DatabaseError&) {
        return false;
      }
    };
    // Nothing calls Preferences any more, so what appears in the file was written without being
    // asked for. The wait is 300 times 100 ms, or 30 seconds, at most. If it runs out the child is
    // killed all the same, and the frame read at the end is what fails.
    for (int tries = 0; tries < 300 && !isSaved(); ++tries) usleep(100'000);
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  Restart();
  EXPECT_EQ(SavedFrame(), 3);
}

TEST_F(PreferencesTest, AReadOnlyFolderStillLoadsTheSaveWithOrWithoutItsLog) {
  for (const bool quitCleanly : {true, false}) {
    const int frame = 5 + quitCleanly;
    RunAndDie([&] {
      Restart();
      WriteFrame(frame);
      // A quit leaves no log behind, while a kill after Flush leaves the frame in the -wal, which
      // the next load must read without writing beside it.
      quitCleanly ? Quit() : void(Preferences::Flush());
    });
    const auto setModes = [&](int files, int folder) {
      for (const auto& file : fs::directory_iterator(config.dataFolder)) {
        fs::permissions(file, fs::perms(files));
      }
      fs::permissions(config.dataFolder, fs::perms(folder));
    };
    // An ordinary user may now read everything but change, create or rename nothing. Root would
    // pass these modes by, hence the change of user in the child.
    setModes(0444, 0555);
    const int status = RunAndDie([&] {
      BecomeOrdinaryUser();
      Restart();
      EXPECT_EQ(SavedFrame(), frame);
      WriteFrame(9);
      Quit();
      const std::vector<std::string> errors = TakeErrors();
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find("(the folder or the file is read-only)"), std::string::npos)
          << errors[0];
    });
    setModes(0644, 0755);
    EXPECT_TRUE(WIFSIGNALED(status));
    Restart();
    EXPECT_EQ(SavedFrame(), frame);
  }
}

TEST_F(PreferencesTest, ASaveThatCannotBeReadIsNeverReplaced) {
  WriteFrame(1);
  Quit();
  // Anyone may write in the folder, and the file refuses only reading, so a new file could well be
  // put in its place. The game has to hold back by itself, since what it cannot read may be good.
  fs::permissions(config.dataFolder, fs::perms::all);
  fs::permissions(savePath(), fs::perms(0222));
  const int status = RunAndDie([&] {
    BecomeOrdinaryUser();
    Restart();
    WriteFrame(2);
    EXPECT_FALSE(Preferences::Flush());
    EXPECT_TRUE(TookError("Cannot read"));
  });
  EXPECT_TRUE(WIFSIGNALED(status));
  fs::permissions(savePath(), fs::perms(0644));
  Restart();
  EXPECT_EQ(SavedFrame(), 1);
}

TEST_F(PreferencesTest, ASaveDeletedUnderTheGameIsWrittenAgainWhole) {
  WriteFrame(1);
  Preferences::Flush();
  fs::remove_all(config.dataFolder);
  Preferences::SetInt("later", 1);
  Restart();
  EXPECT_EQ(SavedFrame(), 1);
}

TEST_F(PreferencesTest, ASecondCopyIsRefusedAndWritesNothing) {
  WriteFrame(1);
  // Nothing has used the preferences since this restart, so the lock of the folder is still free
  // and the test can take it in the role of the first copy.
  Restart();
  engine::FolderLock firstCopy;
  ASSERT_EQ(firstCopy.Take(config.dataFolder), engine::FolderLock::Result::Taken);
  EXPECT_FALSE(Preferences::Open());
  WriteFrame(2);
  Restart();

  firstCopy.Release();
  EXPECT_TRUE(Preferences::Open());
  EXPECT_EQ(SavedFrame(), 1);
  EXPECT_EQ(firstCopy.Take(config.dataFolder), engine::FolderLock::Result::HeldByAnother);
}

TEST_F(PreferencesTest, AValueThatCannotBeUsedIsCopiedOnlyOnceTheGameChangesIt) {
  Preferences::SetInt("_mended", 1);
  Preferences::SetInt("_other", 2);
  Restart();
  const auto copies = [&] { return engine::DamagedCopies::Numbers(savePath()).size(); };
  // Read at every start, and never written: the file stays as it is.
  for (int start = 0; start < 2; ++start) {
    Preferences::KeepFoundCopy("_mended");
    Preferences::SetInt("_other", 3 + start);
    Step();
    ASSERT_TRUE(Preferences::Flush());
    Restart();
  }
  EXPECT_EQ(copies(), 0u);
  Preferences::KeepFoundCopy("_mended");
  // The first change of the marked key makes the copy, while the file still holds the old value 1;
  // the change to 5 makes no second one.
  Preferences::SetInt("_mended", 0);
  Step();
  ASSERT_TRUE(Preferences::Flush());
  Preferences::SetInt("_mended", 5);
  Step();
  ASSERT_TRUE(Preferences::Flush());
  EXPECT_EQ(copies(), 1u);
  EXPECT_EQ(engine::Database::OpenUntouched(savePath() + ".damaged-1")
                .Run("SELECT value FROM preferences WHERE key = '_mended'"),
            std::vector<engine::Database::Row>{{int64_t{1}}});
  EXPECT_NE(std::find_if(warnings.begin(), warnings.end(),
                         [](const std::string& line) {
                           return line.find("cannot use: _mended. They were reset") !=
                                  std::string::npos;
                         }),
            warnings.end());
  Restart();
  EXPECT_EQ(Preferences::GetInt("_mended"), 5);
  EXPECT_EQ(Preferences::GetInt("_other"), 4);
}

TEST_F(PreferencesTest, ASaveWithTwoNamesOnAFullDiskSaysSoOnce) {
  WriteFrame(1);
  Restart();
  fs::create_hard_link(savePath(), config.dataFolder + "/other name.db");
  {
    const FullDisk full(0);
    for (int frame = 2; frame < 4; ++frame) {
      WriteFrame(frame);
      // Past the pause, the writer tries again by itself.
      usleep(1'300'000);
      EXPECT_FALSE(Preferences::Flush());
    }
  }
  ASSERT_TRUE(Preferences::Flush());
  EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                          [](const std::string& line) {
                            return line.find("has more than one name") != std::string::npos;
                          }),
            1);
  EXPECT_TRUE(TookError("Cannot write"));
  EXPECT_TRUE(TakeErrors().empty());
  Restart();
  EXPECT_EQ(SavedFrame(), 3);
  // A count of 1 shows that the save has become a file of its own, no longer the one behind the
  // other name.
  EXPECT_EQ(fs::hard_link_count(savePath()), 1u);
}

// What went over from a save too big to load is in no memory but the file's, so no later write may
// rewrite the file from memory alone.
TEST_F(PreferencesTest, WhatWentOverFromAnOversizedSaveOutlivesAFailedWrite) {
  Preferences::SetInt("_kept", 1);
  Quit();
  // Adds 100,001 rows of padding and _other to the single row of the game, 100,003 in all. By
  // bytes 'P' sorts before 'k' and 'o', so in key order the padding comes ahead of both rows that
  // must survive.
  engine::Database::Open(savePath())
      .Run(
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100001) "
          "INSERT INTO preferences SELECT '_PAD_' || i, i FROM n UNION ALL SELECT '_other', 7");
  const auto other = [&] {
    return engine::Database::OpenUntouched(savePath())
        .Run("SELECT value FROM preferences WHERE key = '_other'");
  };
  Restart();
  EXPECT_EQ(Preferences::GetInt("_kept"), 1);
  WriteFrame(1);
  ASSERT_TRUE(Preferences::Flush());
  EXPECT_TRUE(TookError("holds more than the game ever writes"));
  EXPECT_EQ(other(), std::vector<engine::Database::Row>{{int64_t{7}}});
  {
    const FullDisk full(0);
    WriteFrame(2);
    EXPECT_FALSE(Preferences::Flush());
  }
  // After the failed write the next one must still build on the file: frame 3 goes in beside
  // _other, not in place of everything.
  WriteFrame(3);
  ASSERT_TRUE(Preferences::Flush());
  EXPECT_TRUE(TookError("Cannot write"));
  EXPECT_EQ(other(), std::vector<engine::Database::Row>{{int64_t{7}}});
  Restart();
  EXPECT_EQ(SavedFrame(), 3);
  EXPECT_EQ(Preferences::GetInt("_kept"), 1);
  EXPECT_EQ(Preferences::GetInt("_other"), 7);
}

// A column worked out by a formula could hold the game for minutes and take gigabytes.
TEST_F(PreferencesTest, AFormulaInTheSaveIsNeverRun) {
  Quit();
  {
    auto file = engine::Database::Open(savePath());
    // Written with a short formula, which SQLite works out as the rows go in, and then lengthened.
    file.Run(
        "CREATE TABLE preferences (key TEXT PRIMARY KEY, value AS (printf('%.*c', 000000003, "
        "'x'))) WITHOUT ROWID");
    for (int key = 0; key < 30; ++key) {
      file.Run("INSERT INTO preferences (key) VALUES (?)", {std::to_string(key)});
    }
  }
  std::string bytes = Content(savePath());
  // The new number has nine digits like the old one, so no length or offset in the file changes
  // and the schema stays readable. Each value would now be 300 million characters long, nine
  // billion for the thirty rows.
  bytes.replace(bytes.find("000000003"), 9, "300000000");
  Overwrite(savePath(), bytes);
  Restart();
  EXPECT_TRUE(Preferences::Open());
  EXPECT_TRUE(TookError("its column value of preferences is worked out by a formula"));
  EXPECT_TRUE(fs::exists(savePath() + ".damaged-1"));
  WriteFrame(4);
  Restart();
  EXPECT_EQ(SavedFrame(), 4);
}

TEST_F(PreferencesTest, AFailedTransactionLeavesNothingBehind) {
  auto database = engine::Database::Open(config.dataFolder + "/other.db");
  database.Run("CREATE TABLE scores (name TEXT UNIQUE)");
  // The first insert succeeds and the second breaks UNIQUE, so there is one row to roll back when
  // the exception passes through Transaction.
  const auto insertTwice = [&] {
    for (int i = 0; i < 2; ++i) database.Run("INSERT INTO scores VALUES (?)", {"wren"});
  };
  EXPECT_THROW(database.Transaction(insertTwice), engine::DatabaseError);
  EXPECT_TRUE(database.Run("SELECT name FROM scores").empty());
}

}  // namespace
