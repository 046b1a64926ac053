#pragma once

class b2PhysicsWorld;
struct b2RigidBody;

// The process's one 2D world and its ground body, which carries what is attached to no rigid body.
// The 2D settings class makes it when it is registered and releases it at its clean-up; each accessor
// answers null outside that span. Main thread.
void CreatePhysics2DWorldState();
void DestroyPhysics2DWorldState();
// After the scenes are unloaded: a world nothing has been put into yet is made again with the loaded
// settings' gravity. A world that holds anything, or no loaded settings, leaves it as it is.
void RecreateEmptyWorld2D();

b2PhysicsWorld* GetWorld2D();
b2RigidBody* GetGroundBody2D();
