#pragma once

#include <memory>
#include <string>

#include "engine/base/callback.h"
#include "engine/render/texture.h"

namespace engine {

// Decodes and encodes pictures on a thread of their own, so that a large or hostile picture from
// outside never holds up a frame. Each answer reaches its callback on the main thread, in the input
// phase of a later frame; on a virtual clock always in the next one, so that a replay does not
// depend on the machine's speed.
namespace PictureWorker {

// Null when Texture::Decode refuses the bytes.
void Decode(std::string bytes, Callback<const std::shared_ptr<Texture>&> onDecoded);
// Empty when the encoder fails. Nothing may write the picture's pixels until the answer.
void EncodePng(std::shared_ptr<const Texture> picture, Callback<const std::string&> onEncoded);

}  // namespace PictureWorker
}  // namespace engine
