#pragma once

#include "engine/scene/component.h"

// A component without fields or behaviour, with which a scene may mark an object.
class XX : public engine::Component {};
