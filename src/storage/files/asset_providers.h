#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/callback.h"

// Files in the player's data folder (persistent) and among the packaged assets (streaming). Byte
// strings are held in std::string.
//
// A path is relative to the data folder, or a full path inside it. One that leads out of the
// folder, or to the save itself, is refused: it is reported, and reads as a file that is not there.
// A write replaces the file whole or not at all, and answers the full path; a failed one is
// reported and answers the empty text.
namespace Jorvu {

// Hears of every failed write and refused path: the failure's type name, its message and its stack
// trace. The analytics service listens here.
engine::Event<const std::string&, const std::string&, const std::string&>& OnFileFailure();

// Reads packaged files through a copy that it keeps in the data folder.
namespace StreamingAssetUtil {

enum class LocationType { None = 0, PersistentData = 1, StreamingAssets = 2 };

// The copy when there is one, even if the packaged file has changed since; clean drops it first.
std::optional<std::string> ReadText(const std::string& filepath, bool clean = false);
std::optional<std::string> ReadBytes(const std::string& filepath, bool clean = false);
std::string WriteText(const std::string& filepath, std::string_view content);
std::string WriteBytes(const std::string& filepath, std::string_view content);
void RemoveFile(const std::string& filepath);
// Leaves sub-folders alone. Throws when the folder does not exist.
void RemoveFiles(const std::string& path);
void CreateDirectory(const std::string& path);
LocationType GetLocations(const std::string& path);
bool IsExists(const std::string& path);

}  // namespace StreamingAssetUtil

// A replaceable back end for files of the data folder. This base has no files and keeps none.
class PersistentAssetProviderImpl {
 public:
  virtual ~PersistentAssetProviderImpl() = default;

  virtual std::string GetRealPath(const std::string& filepath) { return filepath; }
  virtual bool IsExists(const std::string&) { return false; }
  virtual void CreateDirectory(const std::string&) {}
  virtual void RemoveFile(const std::string&) {}
  virtual void RemoveFiles(const std::string&) {}
  virtual std::optional<std::string> ReadText(const std::string&) { return {}; }
  virtual std::string WriteText(const std::string& filepath, std::string_view) { return filepath; }
  virtual std::optional<std::string> ReadBytes(const std::string&) { return {}; }
  virtual std::string WriteBytes(const std::string& filepath, std::string_view) { return filepath; }
  virtual std::string CopyToStreamingAssets(const std::string& filepath) { return filepath; }
};

// The data folder on the disk.
class PersistentAssetProviderStroage : public PersistentAssetProviderImpl {
 public:
  std::string GetRealPath(const std::string& filepath) override;
  bool IsExists(const std::string& path) override;
  void CreateDirectory(const std::string& path) override;
  void RemoveFile(const std::string& filepath) override;
  void RemoveFiles(const std::string& path) override;
  std::optional<std::string> ReadText(const std::string& filepath) override;
  std::string WriteText(const std::string& filepath, std::string_view content) override;
  std::optional<std::string> ReadBytes(const std::string& filepath) override;
  std::string WriteBytes(const std::string& filepath, std::string_view content) override;
};

namespace PersistentAssetProvider {

PersistentAssetProviderImpl& impl();
void SetImpl(std::unique_ptr<PersistentAssetProviderImpl> replacement);

}  // namespace PersistentAssetProvider

// A replaceable back end for packaged files. This base has no files and keeps none.
class StreamingAssetProviderImpl {
 public:
  using LocationType = StreamingAssetUtil::LocationType;

  virtual ~StreamingAssetProviderImpl() = default;

  virtual std::string GetRealPath(const std::string& filepath) { return filepath; }
  virtual bool IsExists(const std::string& path) {
    return GetLocations(path) != LocationType::None;
  }
  virtual LocationType GetLocations(const std::string&) { return LocationType::None; }
  virtual void CreateDirectory(const std::string&) {}
  virtual void RemoveFile(const std::string&) {}
  virtual void RemoveFiles(const std::string&) {}
  // Makes sure that the data folder has a copy of the packaged file.
  virtual bool Touch(const std::string&, bool /*clean*/) { return false; }
  virtual std::optional<std::string> ReadText(const std::string&, bool /*clean*/) { return {}; }
  virtual std::string WriteText(const std::string& filepath, std::string_view) { return filepath; }
  virtual std::optional<std::string> ReadBytes(const std::string&, bool /*clean*/) { return {}; }
  virtual std::string WriteBytes(const std::string& filepath, std::string_view) { return filepath; }
  virtual std::string CopyToPersistentAssets(const std::string& filepath) { return filepath; }
};

// StreamingAssetUtil as a back end.
class StreamingAssetProviderAos : public StreamingAssetProviderImpl {
 public:
  std::string GetRealPath(const std::string& filepath) override;
  LocationType GetLocations(const std::string& path) override;
  void CreateDirectory(const std::string& path) override;
  void RemoveFile(const std::string& filepath) override;
  void RemoveFiles(const std::string& path) override;
  bool Touch(const std::string& filepath, bool clean) override;
  std::optional<std::string> ReadText(const std::string& filepath, bool clean) override;
  std::string WriteText(const std::string& filepath, std::string_view content) override;
  std::optional<std::string> ReadBytes(const std::string& filepath, bool clean) override;
  std::string WriteBytes(const std::string& filepath, std::string_view content) override;
};

namespace StreamingAssetProvider {

using LocationType = StreamingAssetUtil::LocationType;

StreamingAssetProviderImpl& impl();
void SetImpl(std::unique_ptr<StreamingAssetProviderImpl> replacement);

}  // namespace StreamingAssetProvider

}  // namespace Jorvu
