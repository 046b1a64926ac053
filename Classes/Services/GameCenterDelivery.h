#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Pravix/ScriptingTypes.h"

struct ManagedInvocation;

// The arguments of a queued Game Center notification: plain values and strings are kept natively and
// become managed values when the notification is delivered; the callback object is held by the
// record's GC handle.
class GameCenterArguments
{
public:
    GameCenterArguments& AddInt(int32_t value);
    // Null stays null.
    GameCenterArguments& AddString(const char* utf8);
    // The record's callback object.
    GameCenterArguments& AddCallback();

    void AppendTo(ManagedInvocation& invocation, ManagedObjectPtr callback) const;

private:
    struct Argument
    {
        enum class Kind
        {
            kInt,
            kString,
            kCallback,
        };
        Kind kind;
        int32_t value = 0;
        std::optional<std::string> text;
    };

    std::vector<Argument> m_Arguments;
};

// One queued notification.
struct PendingGameCenterCallback
{
    const char* methodName;
    ManagedGCHandle callback;
    GameCenterArguments arguments;
};

// Direct delivery: calls the named method of the managed GameCenterPlatform class at once, with the
// arguments the builder appends. A thread other than the main thread is attached to the managed
// runtime for the call.
void InvokeGameCenterPlatformMethod(const char* methodName,
                                    const std::function<void(ManagedInvocation&)>& appendArguments);

// Queued delivery: one notification per frame on the main thread, in arrival order. The callback's GC
// handle (the invalid handle when there is no callback object) is freed after delivery.
void QueueGameCenterCallback(const char* methodName, ManagedGCHandle callback, GameCenterArguments arguments);
// The player loop's step: delivers the oldest queued notification, if any.
void DeliverNextGameCenterCallback();
size_t QueuedGameCenterCallbackCount();

// Plugs DeliverNextGameCenterCallback into its player-loop slot; the shell calls it at start-up.
void RegisterGameCenterPlayerLoopStep();
