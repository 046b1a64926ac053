#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4.h"

// A stack of matrices for immediate-mode drawing from scripts: sixteen slots and the number in use.
struct MatrixStack
{
    static constexpr int32_t kCapacity = 16;

    // One entry, the identity.
    void Reset();

    Matrix4x4f matrices[kCapacity];
    int32_t depth = 0;
};
