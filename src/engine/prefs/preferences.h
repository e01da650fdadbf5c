#pragma once

#include <string>
#include <string_view>
#include <vector>

// The player's save: ints, floats and texts by key, kept in the run's data folder. Reads come from
// memory. All writes of one frame reach the disk together or not at all, off the main thread.
//
// A damaged save is moved aside. While the disk refuses writes the last good save stays, the game
// plays on, and everything is saved once the disk takes it again. Main thread only.
namespace engine::Preferences {

// Claims the data folder and loads the save, as the first use of the store otherwise does. False
// when another copy of the game holds the folder; this copy then reads and saves nothing.
bool Open();

bool HasKey(std::string_view key);
// Sorted. Of a save too big to load whole, only the keys that the game has used.
std::vector<std::string> Keys();

// A key that is missing, or that holds another type, gives the default.
int GetInt(std::string_view key, int defaultValue = 0);
float GetFloat(std::string_view key, float defaultValue = 0);
std::string GetString(std::string_view key, std::string_view defaultValue = {});

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
void DeleteKey(std::string_view key);
void DeleteAll();

// Waits until every finished frame is on the disk. False when it could not be written.
bool Flush();

// The value found under the key cannot be used. Before the game first changes such a value, the
// file as it was found is kept as a damaged copy, once a run, and the save goes on in a whole new
// file; a value that is only read changes nothing on the disk.
void KeepFoundCopy(std::string_view key);

// The save's file inside the data folder. Its logs and damaged predecessors begin with this name.
inline constexpr std::string_view kFileName = "preferences.db";

}  // namespace engine::Preferences
