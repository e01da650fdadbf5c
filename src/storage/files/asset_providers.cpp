#include "storage/files/asset_providers.h"

#include "core/text/utf8.h"
#include "engine/assets/asset_files.h"
#include "engine/base/per_run.h"
#include "storage/files/data_folder.h"

namespace Jorvu {
namespace {

using Path = const std::string&;
using Content = std::optional<std::string>;

struct FileState {
  engine::Event<const std::string&, const std::string&, const std::string&> onFailure;
  std::unique_ptr<PersistentAssetProviderImpl> persistent =
      std::make_unique<PersistentAssetProviderStroage>();
  std::unique_ptr<StreamingAssetProviderImpl> streaming =
      std::make_unique<StreamingAssetProviderAos>();
};

FileState& State() { return engine::PerRun<FileState>(); }

Content AsText(const Content& bytes) {
  constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
  if (!bytes) return std::nullopt;
  const size_t start = bytes->starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  return Utf8::Repair(std::string_view(*bytes).substr(start));
}

}  // namespace

engine::Event<const std::string&, const std::string&, const std::string&>& OnFileFailure() {
  return State().onFailure;
}

Content StreamingAssetUtil::ReadBytes(Path filepath, bool clean) {
  if (DataFolder::Resolve(filepath).empty()) return std::nullopt;
  if (clean) DataFolder::RemoveFile(filepath);
  if (Content copy = DataFolder::Read(filepath)) return copy;
  if (!engine::AssetFiles::Exists(filepath)) return std::nullopt;
  Content packaged = engine::ReadFile(engine::AssetFiles::FullPath(filepath));
  if (packaged) DataFolder::Write(filepath, *packaged);
  return packaged;
}

Content StreamingAssetUtil::ReadText(Path filepath, bool clean) {
  return AsText(ReadBytes(filepath, clean));
}

std::string StreamingAssetUtil::WriteText(Path filepath, std::string_view content) {
  return DataFolder::Write(filepath, content);
}

std::string StreamingAssetUtil::WriteBytes(Path filepath, std::string_view content) {
  return DataFolder::Write(filepath, content);
}

void StreamingAssetUtil::RemoveFile(Path filepath) { DataFolder::RemoveFile(filepath); }
void StreamingAssetUtil::RemoveFiles(Path path) { DataFolder::RemoveFiles(path); }
void StreamingAssetUtil::CreateDirectory(Path path) { DataFolder::CreateDirectory(path); }
bool StreamingAssetUtil::IsExists(Path path) { return DataFolder::HasFile(path); }

StreamingAssetUtil::LocationType StreamingAssetUtil::GetLocations(Path path) {
  return IsExists(path) ? LocationType::PersistentData : LocationType::None;
}

std::string PersistentAssetProviderStroage::GetRealPath(Path filepath) {
  return DataFolder::Resolve(filepath);
}

bool PersistentAssetProviderStroage::IsExists(Path path) { return DataFolder::HasFile(path); }
void PersistentAssetProviderStroage::RemoveFile(Path filepath) { DataFolder::RemoveFile(filepath); }
void PersistentAssetProviderStroage::RemoveFiles(Path path) { DataFolder::RemoveFiles(path); }

void PersistentAssetProviderStroage::CreateDirectory(Path path) {
  DataFolder::CreateDirectory(path);
}

Content PersistentAssetProviderStroage::ReadText(Path filepath) {
  return AsText(DataFolder::Read(filepath));
}

Content PersistentAssetProviderStroage::ReadBytes(Path filepath) {
  return DataFolder::Read(filepath);
}

std::string PersistentAssetProviderStroage::WriteText(Path filepath, std::string_view content) {
  return DataFolder::Write(filepath, content);
}

std::string PersistentAssetProviderStroage::WriteBytes(Path filepath, std::string_view content) {
  return DataFolder::Write(filepath, content);
}

PersistentAssetProviderImpl& PersistentAssetProvider::impl() { return *State().persistent; }

void PersistentAssetProvider::SetImpl(std::unique_ptr<PersistentAssetProviderImpl> replacement) {
  State().persistent = std::move(replacement);
}

std::string StreamingAssetProviderAos::GetRealPath(Path filepath) {
  return engine::AssetFiles::FullPath(filepath);
}

StreamingAssetUtil::LocationType StreamingAssetProviderAos::GetLocations(Path path) {
  return StreamingAssetUtil::GetLocations(path);
}

void StreamingAssetProviderAos::CreateDirectory(Path path) { DataFolder::CreateDirectory(path); }
void StreamingAssetProviderAos::RemoveFile(Path filepath) { DataFolder::RemoveFile(filepath); }
void StreamingAssetProviderAos::RemoveFiles(Path path) { DataFolder::RemoveFiles(path); }

bool StreamingAssetProviderAos::Touch(Path filepath, bool clean) {
  return ReadBytes(filepath, clean).has_value();
}

Content StreamingAssetProviderAos::ReadText(Path filepath, bool clean) {
  return StreamingAssetUtil::ReadText(filepath, clean);
}

Content StreamingAssetProviderAos::ReadBytes(Path filepath, bool clean) {
  return StreamingAssetUtil::ReadBytes(filepath, clean);
}

std::string StreamingAssetProviderAos::WriteText(Path filepath, std::string_view content) {
  return DataFolder::Write(filepath, content);
}

std::string StreamingAssetProviderAos::WriteBytes(Path filepath, std::string_view content) {
  return DataFolder::Write(filepath, content);
}

StreamingAssetProviderImpl& StreamingAssetProvider::impl() { return *State().streaming; }

void StreamingAssetProvider::SetImpl(std::unique_ptr<StreamingAssetProviderImpl> replacement) {
  State().streaming = std::move(replacement);
}

}  // namespace Jorvu
