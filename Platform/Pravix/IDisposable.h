#pragma once
#include "Platform/Pravix/ClassTraits.h"
#include "Platform/Pravix/Object.h"

namespace pravix
{
// System.IDisposable.
class IDisposable : public Interface
{
public:
    static Class* StaticClass();

    virtual void Dispose() = 0;
};
} // namespace pravix
