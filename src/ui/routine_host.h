#pragma once

#include "engine/scene/component.h"

/// Owns routines on behalf of its object, so that they stop as soon as that object is hidden
/// or destroyed.
class RoutineHost : public engine::Component {};
