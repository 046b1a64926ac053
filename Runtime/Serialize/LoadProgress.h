#pragma once
#include <algorithm>
#include <atomic>
#include <vector>

class Object;

// The progress of a threaded load: after each object read, done counts up to total and the target
// receives done x factor / total (1 when nothing is expected), and every callback sees the object.
// Belongs to the loading thread; the target may be read from any thread.
struct LoadProgress
{
    using LoadedObjectFunction = void (*)(Object& object, void* userData);
    struct LoadedObjectCallback
    {
        LoadedObjectFunction function;
        void* userData;
    };

    std::atomic<float>* target = nullptr;
    float factor = 0.9f;
    float total = 0.0f;
    float done = 0.0f;
    std::vector<LoadedObjectCallback> callbacks;

    void ObjectLoaded(Object& object)
    {
        done = std::min(done + 1.0f, total);
        if (target != nullptr)
            target->store(total == 0.0f ? 1.0f : done * factor / total, std::memory_order_relaxed);
        for (const LoadedObjectCallback& callback : callbacks)
            callback.function(object, callback.userData);
    }
};
