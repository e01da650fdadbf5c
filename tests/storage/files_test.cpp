/*
 * Checks file access inside the game's data folder and the loading of packaged assets, resources
 * and tags. Packaged files are read through a copy in the data folder, so both providers meet on
 * the same disk paths. Failed operations give an empty result and raise a shared failure event,
 * which the fixture counts. Several tests change the real file system or process limits to provoke
 * such failures.
 */
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "engine/assets/asset_files.h"
#include "engine/audio/audio_source.h"
#include "engine/prefs/preferences.h"
#include "engine/render/texture.h"
#include "engine/ui/sprite.h"
#include "storage/files/asset_providers.h"
#include "storage/files/resource_asset_provider.h"
#include "storage/files/tag_data.h"
#include "support/engine_test.h"

namespace {

using namespace Jorvu;
namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

class FilesTest : public EngineTest {
 protected:
  FilesTest() {
    OnFileFailure().Add({this, [this] { ++failures; }});
  }

  PersistentAssetProviderImpl& disk = PersistentAssetProvider::impl();
  int failures = 0;
};

TEST_F(FilesTest, APackagedFileIsReadThroughItsCopy) {
  EXPECT_EQ(StreamingAssetUtil::ReadBytes("pack.txt"), std::nullopt);
  EXPECT_FALSE(StreamingAssetProvider::impl().Touch("pack.txt", false));
  EXPECT_FALSE(StreamingAssetUtil::IsExists("pack.txt"));

  OverrideAsset("pack.txt", "\uFEFFold");
  // Touch makes the copy, so the next read still gives the old content, without its byte order
  // mark. Passing true to ReadText renews the copy from the package.
  EXPECT_TRUE(StreamingAssetProvider::impl().Touch("pack.txt", false));
  OverrideAsset("pack.txt", "new");
  EXPECT_EQ(StreamingAssetUtil::ReadText("pack.txt"), "old");
  EXPECT_EQ(StreamingAssetUtil::ReadText("pack.txt", true), "new");
  EXPECT_EQ(disk.ReadBytes("pack.txt"), "new");
}

TEST_F(FilesTest, WritesAndRemovesByRelativeOrFullPath) {
  disk.CreateDirectory("a/b");
  // The length is given because the text holds a NUL, which would otherwise end it. The returned
  // full path works wherever a relative one does.
  const std::string path = disk.WriteBytes("a/one", std::string("\0\xff", 2));
  EXPECT_EQ(path, config.dataFolder + "/a/one");
  EXPECT_EQ(disk.ReadBytes(path), std::string("\0\xff", 2));
  disk.WriteText("a/b/two", "2");
  // Removes the files directly in the folder and leaves subfolders alone.
  disk.RemoveFiles("a");
  EXPECT_FALSE(disk.IsExists(path));
  EXPECT_TRUE(disk.IsExists("a/b/two"));
  StreamingAssetUtil::RemoveFile("a/b/two");
  EXPECT_EQ(disk.ReadText("a/b/two"), std::nullopt);
  // A missing folder throws here and is not counted as a failure.
  EXPECT_THROW(disk.RemoveFiles("missing"), std::runtime_error);
  EXPECT_EQ(failures, 0);
}

TEST_F(FilesTest, AFailedWriteKeepsTheOldContent) {
  disk.WriteText("file", "old");
  rlimit normal{};
  getrlimit(RLIMIT_FSIZE, &normal);
  // Allows files of two bytes at most, so the write breaks off midway. The hard limit stays as it
  // was, so that the old one can be restored.
  const rlimit nearlyFull{2, normal.rlim_max};
  // Exceeding the limit raises SIGXFSZ, which would end the process; when it is ignored, the write
  // returns an error.
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &nearlyFull);
  const std::string answer = disk.WriteText("file", "new content");
  // The limit holds for the whole process, so it is lifted before anything else needs to write.
  setrlimit(RLIMIT_FSIZE, &normal);
  std::signal(SIGXFSZ, handler);

  EXPECT_EQ(answer, "");
  EXPECT_EQ(disk.ReadText("file"), "old");
  // The old file is the single entry left, so no partial file remains beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(config.dataFolder), {}), 1);
  EXPECT_EQ(StreamingAssetUtil::WriteBytes("missing/file", "x"), "");
  EXPECT_EQ(failures, 2);
}

TEST_F(FilesTest, NoPathReachesOutOfTheFolderOrToTheSave) {
  // Gives the save something to lose, and the flush puts it on disk.
  engine::Preferences::SetInt("coins", 5);
  Step();
  engine::Preferences::Flush();
  const TempFolder outside;
  // In order: a climb out through the parent folder, a full path elsewhere, a sibling whose name
  // begins with the data folder's path and would pass a plain prefix test, and the save file
  // itself.
  const Texts paths = {"a/../../" + fs::path(outside.path()).filename().string() + "/file",
                       outside.path() + "/file", config.dataFolder + "-twin", "./preferences.db"};
  for (const std::string& path : paths) {
    EXPECT_EQ(disk.WriteText(path, "x"), "") << path;
    EXPECT_EQ(StreamingAssetUtil::ReadText(path, true), std::nullopt) << path;
  }
  // Four paths, each with one refused write and one refused read.
  EXPECT_EQ(failures, 8);
  EXPECT_TRUE(fs::is_empty(outside.path()));
  // Clearing the whole data folder must spare the save, so the coins are still there after a
  // restart.
  disk.RemoveFiles("");
  Restart();
  EXPECT_EQ(engine::Preferences::GetInt("coins"), 5);
}

TEST_F(FilesTest, ALinkOrAPipeInTheFolderIsNeitherFollowedNorWaitedOn) {
  const TempFolder outside;
  const std::string secret = outside.path() + "/secret";
  std::ofstream(secret) << "theirs";
  fs::create_symlink(secret, config.dataFolder + "/linked");
  // Opening a pipe for reading normally blocks until a writer appears, so a plain open would hang
  // the test here.
  ASSERT_EQ(mkfifo((config.dataFolder + "/pipe").c_str(), 0600), 0);
  for (const std::string name : {"linked", "pipe"}) {
    EXPECT_FALSE(disk.IsExists(name)) << name;
    EXPECT_EQ(disk.ReadBytes(name), std::nullopt) << name;
    EXPECT_TRUE(TookError(config.dataFolder + "/" + name + " is not a file")) << name;
    EXPECT_EQ(disk.ReadBytes(name), std::nullopt) << name;
    // Writing replaces the link or pipe with an ordinary file. The link's target must stay
    // untouched, which the last check confirms.
    EXPECT_EQ(disk.WriteText(name, "ours"), config.dataFolder + "/" + name);
    EXPECT_EQ(disk.ReadText(name), "ours");
  }
  EXPECT_EQ(engine::ReadFile(secret), "theirs");
}

TEST_F(FilesTest, ResourcesBecomeObjectsAndMissesAreLogged) {
  engine::Resources::Register("UI/bell",
                              [](auto& bell) { bell.template Add<engine::AudioSource>(); });
  engine::Resources::Register("UI/mute", [](auto&) {});
  engine::SceneObject& parent = NewObject();
  const auto* source = ResourceAssetProvider::CreateAudioSource(&parent, "bell", "UI");
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(parent.Find("bell"), &source->object());
  EXPECT_FALSE(source->playOnCreate);

  OverrideAsset("UI/bg.png", engine::Texture(3, 2).EncodePng());
  auto& widget = parent.Add<engine::TextureWidget>();
  ResourceAssetProvider::SetTexture(widget, "bg", "UI");
  // UI/bell is an object and not a texture, so this fails, and the widget keeps the one it had.
  ResourceAssetProvider::SetTexture(widget, "bell", "UI");
  ASSERT_NE(widget.texture, nullptr);
  EXPECT_EQ(widget.texture->width(), 3);

  EXPECT_EQ(ResourceAssetProvider::CreateSceneObject(""), nullptr);
  EXPECT_EQ(ResourceAssetProvider::CreateSceneObject("bell"), nullptr);
  EXPECT_EQ(ResourceAssetProvider::CreateAudioSource(nullptr, "mute", "UI"), nullptr);
  const std::string tag = "[JORVU::ResourceAssetProvider] ";
  // The order is that of the calls above: the missing texture, the empty name, the name without
  // its path, and the object that lacks an audio source.
  EXPECT_EQ(TakeErrors(),
            (Texts{tag + "Load:: not loaded, path=UI, name=bell",
                   tag + "Load:: name=", tag + "Load:: not loaded, name=bell",
                   tag + "CreateAudioSource:: obj.AudioSource is null, path=UI, name=mute"}));
}

TEST_F(FilesTest, TagsComeFromTheirAsset) {
  // Without the asset no tag is valid. The list has been read by then, so the new asset needs a
  // restart.
  EXPECT_FALSE(TagData::IsValidTag("Bird"));
  Restart();
  OverrideAsset("settings/TagData.json", R"({"tags": ["Bird", "Root"]})");
  EXPECT_TRUE(TagData::IsValidTag("Bird"));
  // Replaces the whole list, so Bird and Root are gone afterwards.
  TagData::EditorHelper(TagData::instance()).UpdateTags({"Coin"});
  EXPECT_EQ(TagData::Tags(), Texts{"Coin"});
  EXPECT_TRUE(TagData::IsDefaultEngineTag("Player"));
  EXPECT_FALSE(TagData::IsDefaultEngineTag("Root"));
}

}  // namespace
