#pragma once
#include "Runtime/Core/Math/Vector3.h"

// A half-line from its origin along a unit direction.
struct Ray
{
    Vector3f origin;
    Vector3f direction;
};
