#pragma once

// Registers the object model's classes and the non-object types with the engine's type registry
// (Object itself is registered by the object model's initialise step). One entry of the engine's class
// registration list, run before numbering.
void RegisterObjectModelClasses();
