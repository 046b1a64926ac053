#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Class.h"
#include "Platform/Pravix/Delegate.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Object.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Serialization.h"

namespace Game
{
// The toolkit's callback entry: direct (a handler) or named (a script component and the name of one of
// its registered methods, with a source for each argument), resolved through reflection when first needed.
// Lists of entries are the toolkit's callback lists. Main thread only; a callback may change the list it
// runs from.
class EventDelegate : public pravix::Object
{
    PRAVIX_OBJECT(EventDelegate, pravix::Object)
public:
    using Handler = pravix::Delegate<void()>;
    using EntryList = pravix::List<pravix::Ref<EventDelegate>>;

    // One argument value: a fixed value, else a public property or field of a source object, else the
    // source itself.
    class Argument : public pravix::Object
    {
        PRAVIX_OBJECT(Argument, pravix::Object)
    public:
        Argument() = default;
        Argument(TessalyEngine::Object* source, pravix::String* memberName);
        explicit Argument(pravix::Object* value);

        pravix::Object* GetValue();
        void SetValue(pravix::Object* fixedValue) { value = fixedValue; }
        // The no-value type when there is neither a value nor a source.
        pravix::Class* GetValueType();

        PRAVIX_FIELD(source, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Object>);
        PRAVIX_FIELD(memberName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
        pravix::Ref<pravix::Object> value;
        // The parameter's type at this position, set by resolution.
        pravix::Class* expectedType = pravix::ClassOf<void>();

    private:
        bool m_IsLookedUp = false;
        const pravix::Method* m_CachedProperty = nullptr;
        const pravix::Field* m_CachedField = nullptr;
    };

    EventDelegate() = default;
    explicit EventDelegate(Handler* handler) { SetHandler(handler); }
    EventDelegate(TessalyEngine::PravixBehaviour* target, pravix::String* methodName)
    {
        SetTargetMethod(target, methodName);
    }

    // Named when the handler's bound object is a live script component with the method registered,
    // direct otherwise.
    void SetHandler(Handler* handler);
    void SetTargetMethod(TessalyEngine::PravixBehaviour* target, pravix::String* methodName);
    // Everything but the one-shot flag.
    void Clear();

    TessalyEngine::PravixBehaviour* GetTarget() const { return m_Target.Get(); }
    void SetTarget(TessalyEngine::PravixBehaviour* target);
    pravix::String* GetMethodName() const { return m_MethodName.Get(); }
    void SetMethodName(pravix::String* methodName);
    // Resolves first; null when the method takes no parameters.
    pravix::Array<pravix::Ref<Argument>>* GetArguments();

    bool IsValid();
    bool IsEnabled();
    bool Equals(pravix::Object* value) override;
    bool Equals(Handler* handler);
    bool Equals(EventDelegate* other);
    int32_t GetHashCode() override;
    pravix::String* ToString() override;

    // True when something was called: false without a method, and false after the values given did not
    // fit the parameters.
    bool Run();

    // The registered name of the method the handler is bound to; null when it has none.
    static pravix::String* MethodNameOf(Handler* handler);
    static bool IsValidHandler(Handler* handler) { return handler != nullptr; }

    // Entries appended or removed by a callback are seen in the same pass; a one-shot entry leaves the
    // list after its run, even when the run raised an error, which is logged.
    static void RunAll(EntryList* list);
    static bool IsValidList(EntryList* list);
    static EventDelegate* SetList(EntryList* list, Handler* handler);
    static void SetList(EntryList* list, EventDelegate* entry);
    // An equal entry already listed is returned unchanged.
    static EventDelegate* Add(EntryList* list, Handler* handler, bool oneShot = false);
    static void Add(EntryList* list, EventDelegate* entry) { Add(list, entry, entry->oneShot); }
    static void Add(EntryList* list, EventDelegate* entry, bool oneShot);
    static bool Remove(EntryList* list, Handler* handler);
    static bool Remove(EntryList* list, EventDelegate* entry);

private:
    void ResetCaches();
    void Resolve();
    // The destroyed target of a named entry meets the engine's null-reference error, not its method.
    void RequireLiveTarget() const;
    void LogArgumentError(pravix::Exception* error) const;
    template <class Value> static bool RemoveFirst(EntryList* list, Value value);

    SERIALIZED_FIELD_AS(m_Target, "target", pravix::kFieldPrivate, pravix::Ref<TessalyEngine::PravixBehaviour>);
    SERIALIZED_FIELD_AS(m_MethodName, "methodName", pravix::kFieldPrivate, pravix::Ref<pravix::String>);
    SERIALIZED_FIELD_AS(m_Arguments, "arguments", pravix::kFieldPrivate,
                        pravix::Ref<pravix::Array<pravix::Ref<Argument>>>);

public:
    PRAVIX_FIELD(oneShot, pravix::kFieldPublic, bool) = false;

private:
    pravix::Ref<Handler> m_CachedHandler;
    bool m_IsDirect = false;
    bool m_IsResolved = false;
    const pravix::Method* m_ResolvedMethod = nullptr;
    pravix::Ref<pravix::Array<pravix::Ref<pravix::Object>>> m_ArgumentValues;
};
} // namespace Game
