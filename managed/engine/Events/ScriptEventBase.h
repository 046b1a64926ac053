#pragma once
#include <vector>

#include "managed/engine/Events/BoundCallBase.h"
#include "managed/engine/Events/StoredCall.h"
#include "managed/engine/Serialization.h"

namespace TessalyEngine
{
// The base of every script event: the stored listeners (serialized, bound lazily on the first invoke
// after they were read) and the runtime listeners added by code. An invoke runs the stored ones, then
// the runtime ones, each in the order they were added. Main thread only.
class ScriptEventBase : public pravix::Object, public ISerializationCallbackReceiver
{
    PRAVIX_OBJECT(ScriptEventBase, pravix::Object)
public:
    ScriptEventBase();

    // The method a stored listener of mode FromEvent calls, and its bound call.
    virtual pravix::MethodInfo* FindMethodForEvent(pravix::String* name, pravix::Object* target) = 0;
    virtual BoundCallBase* MakeEventCall(pravix::Object* target, pravix::MethodInfo* method) = 0;
    pravix::String* ToString() override;

    PRAVIX_VIRTUAL_MESSAGE(void, OnBeforeSerialize) override {}
    PRAVIX_VIRTUAL_MESSAGE(void, OnAfterDeserialize) override;
    // Drops the bound stored calls; the next invoke binds them again.
    void MarkStoredCallsDirty();
    void RebuildIfDirty();
    void AddCall(BoundCallBase* call);
    // Removes the runtime listeners that call the method on the target; stored listeners stay.
    void RemoveListener(pravix::Object* target, pravix::Object* method);

    pravix::MethodInfo* FindMethod(StoredCall* storedCall);
    pravix::MethodInfo* FindMethod(pravix::String* name, pravix::Object* target, StoredCallMode mode,
                                   pravix::RuntimeType* argumentType);
    // The target's instance method of that name whose parameters take the types, searched from the
    // target's class down to (not including) the universal base; a method whose parameter differs from
    // the requested type in being primitive or not is passed over for the base classes'. Methods that
    // are not public are found only for targets the player shipped with, never for one loaded from an
    // asset bundle, whose stored listeners are outside data.
    pravix::MethodInfo* FindValidMethod(pravix::Object* target, pravix::String* name,
                                        pravix::Array<pravix::Ref<pravix::RuntimeType>>* argumentTypes);

    StoredCallGroup* GetStoredListeners() const { return m_StoredListeners; }
    BoundCallList* GetCallLists() const { return m_Calls; }

protected:
    void Invoke(pravix::Array<pravix::Ref<pravix::Object>>* args);
    void SetEventTypeName(pravix::Class* klass);

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    pravix::Ref<BoundCallList> m_Calls;
    SERIALIZED_FIELD_WAS(m_StoredListeners, "m_PersistentListeners", pravix::kFieldPrivate,
                         pravix::Ref<StoredCallGroup>);
    SERIALIZED_FIELD(m_EventTypeName, pravix::kFieldPrivate, pravix::Ref<pravix::String>);
    bool m_StoredCallsDirty = true;
};
} // namespace TessalyEngine
