#pragma once
#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"

// The native side of TessalyEngine.Resources. A null type raises NullReferenceException "(null)".

// Every loaded object of the type, hidden ones and assets included.
pravix::Object* ResourcesFindObjectsOfTypeAll(pravix::Object* type);
// The first resource under the path (either slash, any letter case) whose managed class derives from the
// type, or the component of the type on a game object stored there; null when none.
pravix::Object* ResourcesLoad(pravix::String* path, pravix::Object* type);
// Every such resource at or below the path, as an array of engine objects; a null path raises
// ArgumentException "Input path is null.".
pravix::Object* ResourcesLoadAll(pravix::String* path, pravix::Object* type);
// The engine's built-in resource of the type under the name; an empty name raises ArgumentException
// "Invalid path", a missing resource is reported and gives null.
pravix::Object* ResourcesGetBuiltinResource(pravix::Object* type, pravix::String* path);
// Queues a collection of the unused assets (references held by managed objects followed) and hands out
// its operation.
pravix::Object* ResourcesUnloadUnusedAssets();
