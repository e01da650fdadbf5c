#pragma once

#include <string_view>

// The achievement counters, by item hash. They live masked in memory, and reach the preference
// store only through Flush, as one text of "|hash:count" records in the order they were first set.
namespace Jorvu::Achievement::AchieveStore {

inline constexpr std::string_view ACHIEVE_STORE = "_ACHIEVE_STORE";

// Replaces the counters by the stored ones, skipping any record that is not two numbers.
void Load();
inline void Init() { Load(); }
void Flush();
// Empties the memory only.
void Clear();

bool Has(int hash);
// 0 for an item that was never counted.
int Get(int hash);
// Both answer the new count. Incr wraps around at the ends of an int's range.
int Set(int hash, int progress);
int Incr(int hash, int amount);

}  // namespace Jorvu::Achievement::AchieveStore
