#pragma once
#include "Runtime/Core/Geometry/AABB.h"

class GameObject;

// What a collider added at run time sizes itself to: its game object's renderer bounds in the space of
// the transform the renderer is drawn with, and whether that is a static batch's root.
struct RendererSizing
{
    bool hasBounds = false;
    AABB bounds{Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f)};
    bool staticallyCombined = false;
};

RendererSizing GetRendererSizing(GameObject* gameObject);
