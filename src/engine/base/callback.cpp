/*
 * Holds the explicit instantiations that the header's extern template declarations rely on.
 */
#include "engine/base/callback.h"

namespace engine {

template class Callback<>;
template class Event<>;

}  // namespace engine
