#include "engine/physics/physics_world.h"

namespace engine {

PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float /*deltaTime*/) {}

}  // namespace engine
