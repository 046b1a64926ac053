#pragma once
#include "Runtime/Core/Containers/DynamicArray.h"

class Renderer;

// Every loaded renderer that belongs to a scene (not persistent), in the order of the object registry.
// Main thread.
void CollectSceneRenderers(dynamic_array<Renderer*>& renderers);
