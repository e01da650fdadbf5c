#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Jorvu {

// Chosen preferences and files packed into one text, to carry a save from one install to another.
//
// Each entry is "key:type:flag:value" with its value in web-safe Base64; the flag says whether the
// key belongs to the store with digests (for a file: whether it is encrypted on the disk). The
// whole text is the Base64 of a revision, a timestamp and the entries, joined by "|".
class DataSnapshot {
 public:
  static constexpr char PF_KEY_REVISION[] = "_CLOUDDATA_REVISION";
  static constexpr char PF_KEY_TIMESTAMP[] = "_CLOUDDATA_TIMESTAMP";

  enum class ValueType {
    Unknown,
    Float,
    Int,
    Bool,
    String,
    FloatArray,
    IntArray,
    BoolArray,
    StringArray,
    File,
  };

  // A key to compare with the device.
  struct Item {
    std::string key;
    ValueType type = ValueType::Unknown;
    bool isEncrypted = true;
  };

  using Key = std::string_view;

  bool isEmpty() const { return storage.empty(); }
  // False for the empty text, and with an error line for a damaged one. The revision and the
  // timestamp stay among the entries, so that Apply stores them.
  bool Parse(std::string_view data);
  // Carries the next revision. Empty without entries.
  std::string ToString() const;

  bool HasKey(Key key) const { return !GetValue(key).empty(); }
  // The entry's whole text.
  std::string GetValue(Key key) const;
  void Remove(Key key);

  // An absent key gives zero, false or nothing; an entry that does not decode throws
  // std::invalid_argument.
  int GetInt(Key key) const;
  float GetFloat(Key key) const;
  bool GetBool(Key key) const;
  std::string GetString(Key key) const;
  std::string GetFileContents(Key key) const { return GetString(key); }
  std::vector<int> GetIntArray(Key key) const;
  std::vector<float> GetFloatArray(Key key) const;
  std::vector<bool> GetBoolArray(Key key) const;
  std::vector<std::string> GetStringArray(Key key) const;

  // Each replaces the key's entry, and refuses a key with ":" or "|", which would not read back.
  // Floats keep four decimals. A file's key is its path in the data folder.
  bool SetInt(Key key, int value, bool isEncrypted);
  bool SetFloat(Key key, float value, bool isEncrypted);
  bool SetBool(Key key, bool value, bool isEncrypted);
  bool SetString(Key key, std::string_view value, bool isEncrypted);
  bool SetFileContents(Key key, std::string_view contents, bool isEncrypted);
  bool SetIntArray(Key key, const std::vector<int>& values);
  bool SetFloatArray(Key key, const std::vector<float>& values);
  bool SetBoolArray(Key key, const std::vector<bool>& values);
  bool SetStringArray(Key key, const std::vector<std::string>& values);

  // These copy what the device holds, and answer false when it holds nothing under the key.
  bool SetInt(Key key, bool isEncrypted) { return Copy(key, ValueType::Int, isEncrypted); }
  bool SetFloat(Key key, bool isEncrypted) { return Copy(key, ValueType::Float, isEncrypted); }
  bool SetBool(Key key, bool isEncrypted) { return Copy(key, ValueType::Bool, isEncrypted); }
  bool SetString(Key key, bool isEncrypted) { return Copy(key, ValueType::String, isEncrypted); }
  bool SetFileContents(Key key, bool isEncrypted) {
    return Copy(key, ValueType::File, isEncrypted);
  }
  bool SetIntArray(Key key) { return Copy(key, ValueType::IntArray, true); }
  bool SetFloatArray(Key key) { return Copy(key, ValueType::FloatArray, true); }
  bool SetBoolArray(Key key) { return Copy(key, ValueType::BoolArray, true); }
  bool SetStringArray(Key key) { return Copy(key, ValueType::StringArray, true); }

  // The keys of the items that differ from the device or exist on one side only.
  std::vector<std::string> CheckChangedValues(const std::vector<Item>& items) const;
  // Writes every entry to the device, skipping unknown types. When any entry is damaged, or names a
  // file outside the data folder, it throws std::invalid_argument and writes none.
  void Apply() const;

  // Empty when there is no such file.
  static std::string LoadFileContents(const std::string& path, bool isEncrypted);
  static void SaveFileContents(const std::string& path, std::string_view data, bool isEncrypted);

  int revision = 0;
  // Unix seconds.
  int timestamp = 0;

 private:
  struct Entry {
    std::string key;
    std::string text;
  };

  template <class T>
  T Get(Key key) const;
  template <class T>
  bool Set(Key key, ValueType type, const T& value, bool isEncrypted);
  bool Copy(Key key, ValueType type, bool isEncrypted);
  void Put(Key key, std::string text);

  // In the order they were first set.
  std::vector<Entry> storage;
  // Where each key stands in storage, so that a snapshot of many entries parses in n log n.
  std::map<std::string, size_t, std::less<>> positions;
};

}  // namespace Jorvu
