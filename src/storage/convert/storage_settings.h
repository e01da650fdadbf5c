#pragma once

#include <string>

#include "core/scene/singletons.h"

namespace Jorvu {

// The texts that digests and encrypted values are made with. Whatever was stored under one set
// cannot be read under another, so changing any of them discards every player's save.
class StorageSettings : public SingletonSO<StorageSettings> {
 public:
  void Load(const engine::DataNode& node);

  std::string digestText = "Wr3nF1nchL4rkR0b1nT1tJay68";
  // 32 and 16 characters.
  std::string aesKey = "m3@dow-F3nce/68.feathers+s0ngs!Q";
  std::string aesIv = "d4wn~Ch0rus#17x4";
};

}  // namespace Jorvu
