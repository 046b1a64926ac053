#pragma once
#include <functional>

#include "Runtime/Core/Containers/DynamicArray.h"

class Object;

// The native half of the script-facing loads by path. isRequested answers whether an object is of the
// class the script asked for (a managed class may be a script class, so the caller decides).
using ResourceClassFilter = std::function<bool(Object& object)>;

// The first resource stored under the path (either slash, any letter case) that is of the requested
// class, or, for a game object, its first component of that class; its dependencies are loaded first.
// Null when none qualifies or no resource manager is loaded.
Object* LoadResourceByPath(const char* path, const ResourceClassFilter& isRequested);

// Every resource at or below the path (case ignored; a path ending in "/" takes every key that starts
// with it, an empty path takes all), in key order, each as LoadResourceByPath would answer it.
void LoadAllResourcesByPath(const char* path, const ResourceClassFilter& isRequested, dynamic_array<Object*>& result);
