#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/reflection/reflection_util.h"
#include "core/text/number_text.h"
#include "presentation/sound/sound_util.h"
#include "storage/messaging/event_bus.h"

namespace Jorvu {

struct SoundItemEntry {
  std::string key;
  SoundItemInfo value;
};

// A component that a template gives a list of sounds by key. A key that is malformed or repeated is
// logged when the component is created, and ends its set-up.
class SoundPlayMultiBase : public engine::Component {
 public:
  std::vector<SoundItemEntry> items;

 protected:
  void OnCreate() override {
    PrepareTable();
    OnAwake();
  }
  virtual void PrepareTable() {}
  virtual void OnAwake() {}

  // An enumeration's key is its number, or its name by the `ToString` declared beside it.
  template <class T>
  static T ParseKey(const std::string& key) {
    if constexpr (std::is_enum_v<T>) {
      constexpr int kLargestMember = 255;
      if (const auto number = TryParseNumber<int>(key)) return static_cast<T>(*number);
      for (int number = 0; number <= kLargestMember && !key.empty(); ++number) {
        if (EventBusSystem::Describe(static_cast<T>(number)) == key) return static_cast<T>(number);
      }
      throw std::invalid_argument("The sound key '" + key + "' names no member.");
    } else {
      return ReflectionUtil::GetValue<T>(key);
    }
  }

  template <class T>
  std::map<T, SoundItemInfo> BuildTable() const {
    std::map<T, SoundItemInfo> table;
    for (const SoundItemEntry& item : items) {
      if (!table.emplace(ParseKey<T>(item.key), item.value).second) {
        throw std::invalid_argument("The sound key '" + item.key + "' is listed twice.");
      }
    }
    return table;
  }
};

// Plays its sounds by key. A key that it lacks is ignored.
template <class T>
class SoundPlayMultiTable : public SoundPlayMultiBase {
 public:
  virtual const SoundItemInfo* GetInfo(const T& key) const {
    const auto found = table.find(key);
    return found == table.end() ? nullptr : &found->second;
  }
  virtual void UpdateInfo(const T& key, const SoundItemInfo& info) {
    if (table.contains(key)) table[key] = info;
  }
  virtual void Play(const T& key) {
    if (const SoundItemInfo* info = GetInfo(key)) SoundUtil::Play(*info);
  }
  virtual void Stop(const T& key, float fadeOut) {
    if (const SoundItemInfo* info = GetInfo(key)) SoundUtil::Stop(*info, fadeOut);
  }

 protected:
  void PrepareTable() override { table = BuildTable<T>(); }

  std::map<T, SoundItemInfo> table;
};

// Plays the sound of each event of the bus, for as long as its object lives.
template <class T>
class SoundPlayEvent : public SoundPlayMultiTable<T> {
 public:
  virtual void OnEvent(T event) { this->Play(event); }

 protected:
  void OnAwake() override {
    EventBusExtension::BindUntilDestroy<T>(
        this->object(), EventBusSystem::OnEvent<T>(this, &SoundPlayEvent::OnEvent));
  }
};

class SoundPlayBgmBase : public SoundPlayMultiBase {
 public:
  // Of the music that a new piece replaces. Starting the new piece cuts the fade short, so the
  // whole of it is heard only while music is switched off.
  float fadeOut = 0;
  bool autoPlay = false;
  int autoPlayTargetIndex = 0;
};

// Plays music by key.
template <class T>
class SoundPlayBgm : public SoundPlayBgmBase {
 public:
  // The one created last; null once that is gone.
  static SoundPlayBgm* instance() { return engine::PerRun<engine::Ref<SoundPlayBgm>>(); }

  void Play(const T& key) {
    const auto found = table.find(key);
    if (found == table.end()) return;
    const SoundItemInfo& entry = found->second;
    const bool isCurrentMusic = entry.isMusic && SoundUtil::IsPlaying(entry);
    if (SoundUtil::IsPlayingMusic() && !isCurrentMusic) SoundUtil::StopMusic(fadeOut);
    if (!SoundUtil::IsPlaying(entry)) SoundUtil::Play(entry);
  }

  void Stop(const T& key, float seconds) {
    if (const auto found = table.find(key); found != table.end())
      SoundUtil::Stop(found->second, seconds);
  }

 protected:
  void PrepareTable() override { table = BuildTable<T>(); }

  void OnAwake() override {
    engine::PerRun<engine::Ref<SoundPlayBgm>>() = this;
    if (autoPlay && autoPlayTargetIndex >= 0 && autoPlayTargetIndex < std::ssize(items)) {
      Play(ParseKey<T>(items[autoPlayTargetIndex].key));
    }
  }

 private:
  std::map<T, SoundItemInfo> table;
};

}  // namespace Jorvu
