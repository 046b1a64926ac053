#pragma once
#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Delegate.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/MethodInfo.h"

namespace TessalyEngine
{
// The runtime form of one listener of a script event: a call that takes the event's arguments as an
// array of managed objects.
class BoundCallBase : public pravix::Object
{
    PRAVIX_OBJECT(BoundCallBase, pravix::Object)
public:
    BoundCallBase() = default;
    // ArgumentNullException for a null target, then for a null method.
    BoundCallBase(pravix::Object* target, pravix::MethodInfo* method);

    virtual void Invoke(pravix::Array<pravix::Ref<pravix::Object>>* args) = 0;
    // Whether this call runs that method (as ScriptingHelpers::GetDelegateMethod describes it) on that very
    // target object.
    virtual bool Find(pravix::Object* target, pravix::Object* method) = 0;

    // False only for an action whose target is an engine object that has been destroyed.
    static bool MayInvoke(pravix::DelegateBase* action);
    // Null and anything of the class pass; anything else raises ArgumentException naming both types.
    static void CheckArgument(pravix::Object* value, pravix::Class* expected);

protected:
    // The identity match of Find for a call made from an action.
    static bool ActionMatches(pravix::DelegateBase* action, pravix::Object* target, pravix::Object* method);
};

// The call lists of one event: the calls bound from stored listeners, the calls added by code, and the
// list an invoke walks (stored calls first, then runtime calls, as they stood at its last rebuild). The
// lists are made once and refilled in place.
class BoundCallList : public pravix::Object
{
    PRAVIX_OBJECT(BoundCallList, pravix::Object)
public:
    using Calls = pravix::List<pravix::Ref<BoundCallBase>>;

    BoundCallList();

    void AddStored(BoundCallBase* call);
    void AddRuntime(BoundCallBase* call);
    // Removes every runtime call that Find matches; the stored calls stay.
    void RemoveRuntime(pravix::Object* target, pravix::Object* method);
    void ClearStored();
    // Walks the executing list by index, reading its count at every step; an exception from a call ends
    // the walk and reaches the caller.
    void Invoke(pravix::Array<pravix::Ref<pravix::Object>>* args);

    int32_t StoredCount() const { return m_Stored->Count(); }
    int32_t RuntimeCount() const { return m_Runtime->Count(); }

private:
    pravix::Ref<Calls> m_Stored;
    pravix::Ref<Calls> m_Runtime;
    pravix::Ref<Calls> m_Executing;
    bool m_NeedsRebuild = true;
};
} // namespace TessalyEngine
