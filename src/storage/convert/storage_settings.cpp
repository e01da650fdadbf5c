/*
 * Fills the settings from a data node and fails on an AES key or IV of the wrong length.
 */
#include "storage/convert/storage_settings.h"

namespace Jorvu {

void StorageSettings::Load(const engine::DataNode& node) {
  node.Read("digestText", digestText);
  node.Read("aesKey", aesKey);
  node.Read("aesIv", aesIv);
  // size() counts bytes, so in UTF-8 a character outside ASCII counts as more than one.
  if (aesKey.size() != 32) node["aesKey"].Fail("must have 32 characters");
  if (aesIv.size() != 16) node["aesIv"].Fail("must have 16 characters");
}

}  // namespace Jorvu
