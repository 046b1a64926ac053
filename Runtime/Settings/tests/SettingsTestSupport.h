#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/Transfer/TypeTree.h"

// The settings tests start the engine the way the content tool does (object model, settings and
// preload classes, manager table, persistent manager) and run managers through every binary backend.
namespace settingstests
{
using objecttransfertests::Bytes;

struct ObjectDestroyer
{
    void operator()(Object* object) const { Object::DestroyAndFree(object); }
};
template <class T> using Owned = std::unique_ptr<T, ObjectDestroyer>;

// A new object of the class, reset to its defaults.
template <class T> Owned<T> NewReset()
{
    Owned<T> object(objecttransfertests::ProduceNew<T>());
    object->ResetToDefaults();
    return object;
}

Bytes SwapByTree(Object& object, const Bytes& bytes);

// Writes the object, then reads the bytes back with the plain read, the swapped read of the swapped
// bytes and the checked read against the generated tree, each into a fresh reset object that consumes
// every byte; check sees each of them.
template <class T> void ExpectRoundTripInEveryBackend(T& source, const std::function<void(T&)>& check)
{
    const Bytes bytes = objecttransfertests::Write(source);
    TypeTree tree(kMemTypeTree);
    GenerateTypeTree(source, tree, 0);
    for (int backend = 0; backend < 3; backend++)
    {
        SCOPED_TRACE(backend == 0 ? "plain read" : backend == 1 ? "swapped read" : "checked read");
        Owned<T> read = NewReset<T>();
        size_t consumed = 0;
        if (backend == 0)
            consumed = objecttransfertests::Read(*read, bytes, false);
        else if (backend == 1)
            consumed = objecttransfertests::Read(*read, SwapByTree(source, bytes), true);
        else
            consumed = objecttransfertests::SafeRead(*read, tree, bytes);
        EXPECT_EQ(consumed, bytes.size());
        check(*read);
    }
}
} // namespace settingstests
