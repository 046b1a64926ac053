#pragma once
#include <cstdint>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/Behaviour.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/ui/collections/UiListPool.h"
#include "managed/ui/collections/UiObjectPool.h"
#include "managed/ui/dispatch/EventHandlers.h"

namespace TessalyEngine::UI
{
// Calls one role's operation on a handler with the record converted to the kind's record type.
template <class T> using EventFunction = void (*)(T* handler, BaseEventRecord* record);

// Delivers one event to the handlers of a game object, or to the nearest object up its hierarchy that
// handles it. Handlers are the components that take the role and, when they are behaviours, are active
// and enabled; a handler's exception is logged and the others still run. Steady-state dispatch allocates
// nothing: handler and chain lists come from pools. Main thread.
class EventDispatch
{
public:
    EventDispatch() = delete;
    using ComponentList = pravix::List<pravix::Ref<Component>>;
    using TransformList = pravix::List<pravix::Ref<Transform>>;

    static EventFunction<PointerEnterHandler> GetEnterFunction() { return &SendPointerEnter; }
    static EventFunction<PointerExitHandler> GetExitFunction() { return &SendPointerExit; }
    static EventFunction<PointerDownHandler> GetDownFunction() { return &SendPointerDown; }
    static EventFunction<PointerUpHandler> GetUpFunction() { return &SendPointerUp; }
    static EventFunction<PointerClickHandler> GetClickFunction() { return &SendPointerClick; }
    static EventFunction<InitDragHandler> GetInitDragFunction() { return &SendInitDrag; }
    static EventFunction<BeginDragHandler> GetBeginDragFunction() { return &SendBeginDrag; }
    static EventFunction<DragHandler> GetDragFunction() { return &SendDrag; }
    static EventFunction<EndDragHandler> GetEndDragFunction() { return &SendEndDrag; }
    static EventFunction<DropHandler> GetDropFunction() { return &SendDrop; }
    static EventFunction<ScrollHandler> GetScrollFunction() { return &SendScroll; }
    static EventFunction<UpdateSelectedHandler> GetUpdateSelectedFunction() { return &SendUpdateSelected; }
    static EventFunction<SelectHandler> GetSelectFunction() { return &SendSelect; }
    static EventFunction<DeselectHandler> GetDeselectFunction() { return &SendDeselect; }
    static EventFunction<MoveHandler> GetMoveFunction() { return &SendMove; }
    static EventFunction<SubmitHandler> GetSubmitFunction() { return &SendSubmit; }
    static EventFunction<CancelHandler> GetCancelFunction() { return &SendCancel; }

    template <class T> static T* ValidateEventRecord(BaseEventRecord* record)
    {
        if (record == nullptr)
            pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
        T* converted = pravix::As<T>(record);
        if (converted == nullptr)
            ThrowInvalidRecord(record->GetClass(), pravix::ClassOf<T>());
        return converted;
    }

    template <class T> static bool IsEligibleHandler(Component* component)
    {
        if (pravix::As<T>(component) == nullptr)
            return false;
        auto* behaviour = pravix::As<Behaviour>(component);
        return behaviour == nullptr || behaviour->GetIsActiveAndEnabled();
    }

    // Appends, in component order; nothing for a missing or inactive object.
    template <class T> static void CollectHandlers(GameObject* target, ComponentList* handlers)
    {
        if (handlers == nullptr)
            pravix::Throw(pravix::NewObject<pravix::ArgumentNullException>(pravix::Str("results")));
        if (!TessalyEngine::Object::IsAlive(target) || !target->GetActiveInHierarchy())
            return;
        PooledList<ComponentList> components(UiListPool<pravix::Ref<Component>>::Pool());
        target->CollectComponents<Component>(components.list);
        for (int32_t i = 0; i < components.list->Count(); i++)
        {
            Component* component = (*components.list)[i];
            if (IsEligibleHandler<T>(component))
                handlers->Add(component);
        }
    }

    template <class T> static bool HasHandler(GameObject* target)
    {
        PooledList<ComponentList> handlers(HandlerListPool());
        CollectHandlers<T>(target, handlers.list);
        return handlers.list->Count() > 0;
    }

    // True when the target had a handler of the role, whether or not it used the event.
    template <class T> static bool Execute(GameObject* target, BaseEventRecord* record, EventFunction<T> function)
    {
        PooledList<ComponentList> handlers(HandlerListPool());
        CollectHandlers<T>(target, handlers.list);
        const int32_t count = handlers.list->Count();
        for (int32_t i = 0; i < count; i++)
        {
            try
            {
                function(pravix::As<T>((*handlers.list)[i].Get()), record);
            }
            catch (pravix::Exception* exception)
            {
                Debug::WriteException(exception);
            }
        }
        return count > 0;
    }

    // The root's transform and its ancestors, nearest first; the list is cleared first.
    static void CollectEventChain(GameObject* root, TransformList* chain);

    // Only the nearest object on the chain that handles the event receives it. Each walk takes its own
    // chain list, so a handler that sends upward from inside leaves the outer walk's chain intact.
    template <class T>
    static GameObject* ExecuteUpHierarchy(GameObject* root, BaseEventRecord* record, EventFunction<T> function)
    {
        PooledList<TransformList> chain(UiListPool<pravix::Ref<Transform>>::Pool());
        CollectEventChain(root, chain.list);
        for (int32_t i = 0; i < chain.list->Count(); i++)
        {
            GameObject* candidate = (*chain.list)[i]->GetGameObject();
            if (Execute<T>(candidate, record, function))
                return candidate;
        }
        return nullptr;
    }

    template <class T> static GameObject* FindHandlerUpHierarchy(GameObject* root)
    {
        if (root == nullptr || !TessalyEngine::Object::IsAlive(root))
            return nullptr;
        for (Transform* at = root->GetTransform(); TessalyEngine::Object::IsAlive(at); at = at->GetParent())
        {
            GameObject* candidate = at->GetGameObject();
            if (HasHandler<T>(candidate))
                return candidate;
        }
        return nullptr;
    }

    static UiObjectPool<ComponentList>* HandlerListPool();

private:
    // A list taken from a pool for one scope and returned to it however the scope ends.
    template <class L> struct PooledList
    {
        explicit PooledList(UiObjectPool<L>* from) : pool(from), list(from->Get()) {}
        ~PooledList() { pool->Release(list); }
        PooledList(const PooledList&) = delete;
        PooledList& operator=(const PooledList&) = delete;
        UiObjectPool<L>* pool;
        L* list;
    };

    [[noreturn]] static void ThrowInvalidRecord(pravix::Class* actual, pravix::Class* expected);

    static void SendPointerEnter(PointerEnterHandler* handler, BaseEventRecord* record)
    {
        handler->HandlePointerEnter(ValidateEventRecord<PointerEventRecord>(record));
    }
    static void SendPointerExit(PointerExitHandler* handler, BaseEventRecord* record)
    {
        handler->HandlePointerExit(ValidateEventRecord<PointerEventRecord>(record));
    }
    static void SendPointerDown(PointerDownHandler* handler, BaseEventRecord* record)
    {
        handler->HandlePointerDown(ValidateEventRecord<PointerEventRecord>(record));
    }
    static void SendPointerUp(PointerUpHandler* handler, BaseEventRecord* record)
    {
        handler->HandlePointerUp(ValidateEventRecord<PointerEventRecord>(record));
    }
    static void SendPointerClick(PointerClickHandler* handler, BaseEventRecord* record)
    {
        handler->HandlePointerClick(ValidateEventRecord<PointerEventRecord>(record));
    }
    static void SendInitDrag(InitDragHandler* handler, BaseEventRecord* record)
    {
        handler->HandleInitDrag(ValidateEventRecord<PointerEventRecord>(record));
    }
    static void SendBeginDrag(BeginDragHandler* handler, BaseEventRecord* record)
    {
        handler->HandleBeginDrag(ValidateEventRecord<PointerEventRecord>(record));
    }
    static void SendDrag(DragHandler* handler, BaseEventRecord* record)
    {
        handler->HandleDrag(ValidateEventRecord<PointerEventRecord>(record));
    }
    static void SendEndDrag(EndDragHandler* handler, BaseEventRecord* record)
    {
        handler->HandleEndDrag(ValidateEventRecord<PointerEventRecord>(record));
    }
    static void SendDrop(DropHandler* handler, BaseEventRecord* record)
    {
        handler->HandleDrop(ValidateEventRecord<PointerEventRecord>(record));
    }
    static void SendScroll(ScrollHandler* handler, BaseEventRecord* record)
    {
        handler->HandleScroll(ValidateEventRecord<PointerEventRecord>(record));
    }
    static void SendUpdateSelected(UpdateSelectedHandler* handler, BaseEventRecord* record)
    {
        handler->HandleUpdateSelected(record);
    }
    static void SendSelect(SelectHandler* handler, BaseEventRecord* record) { handler->HandleSelect(record); }
    static void SendDeselect(DeselectHandler* handler, BaseEventRecord* record) { handler->HandleDeselect(record); }
    static void SendMove(MoveHandler* handler, BaseEventRecord* record)
    {
        handler->HandleMove(ValidateEventRecord<MoveEventRecord>(record));
    }
    static void SendSubmit(SubmitHandler* handler, BaseEventRecord* record) { handler->HandleSubmit(record); }
    static void SendCancel(CancelHandler* handler, BaseEventRecord* record) { handler->HandleCancel(record); }

    static inline pravix::Ref<UiObjectPool<ComponentList>> s_HandlerListPool;
};
} // namespace TessalyEngine::UI
