#pragma once
#include "Platform/Pravix/ClassTraits.h"
#include "Platform/Pravix/Object.h"

namespace pravix
{
// System.Collections.IEnumerator.
class IEnumerator : public Interface
{
public:
    static Class* StaticClass();

    virtual bool MoveNext() = 0;
    virtual Object* GetCurrent() = 0;
    virtual void Reset() = 0;
};
} // namespace pravix
