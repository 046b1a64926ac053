#include "Runtime/GameCode/DestroyObject.h"

#include <string>

#include "Runtime/BaseClasses/BatchDelete.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/GameObjectServices.h"
#include "Runtime/BaseClasses/PersistentManagerService.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GameCode/ComponentRules.h"
#include "Runtime/GameCode/ObjectLookup.h"
#include "Runtime/GameCode/ScriptComponentBridge.h"
#include "Runtime/Transform/Transform.h"

namespace destroyobjectdetail
{
constexpr uint32_t kNotDestroyableNowBit = 1u << 19;
const char* const kDestroyedTwice =
    "Destroying object multiple times. Don't use DestroyImmediate on the same object in OnDisable or OnDestroy.";
const char* const kGameObjectBeingActivated = "Cannot destroy GameObject while it is being activated or deactivated.";

void ReportError(const std::string& message, int32_t instanceID)
{
    ErrorStringObject(message.c_str(), instanceID);
}

// The game object of the first child from index on that has one, with index moved past it; null after
// the last child. The count is read each time: the callbacks the walks run may change it.
GameObject* NextChild(GameObject& gameObject, size_t& index)
{
    TransformHierarchyService* hierarchy = GetTransformHierarchyService();
    Tessaly::Component* transform = gameObject.FindTransform();
    if (hierarchy == nullptr || transform == nullptr)
        return nullptr;
    while (index < hierarchy->GetChildCount(*transform))
    {
        if (GameObject* child = hierarchy->GetChildGameObject(*transform, index++))
            return child;
    }
    return nullptr;
}

// The walks over a subtree keep their open levels on the heap, never one call per level: a deep
// hierarchy would overflow the stack.
struct WalkLevel
{
    GameObject* gameObject;
    size_t nextChild;
};

// Pre-order over the subtree, each object before its children, children in child order. A visit that
// returns false leaves out the object's subtree.
template <class Visit> void WalkPreOrder(GameObject& top, Visit visit)
{
    if (!visit(top))
        return;
    dynamic_array<WalkLevel> open(kMemTempAlloc);
    open.push_back(WalkLevel{&top, 0});
    while (!open.empty())
    {
        WalkLevel& level = open.back();
        GameObject* child = NextChild(*level.gameObject, level.nextChild);
        if (child == nullptr)
            open.resize(open.size() - 1);
        else if (visit(*child))
            open.push_back(WalkLevel{child, 0});
    }
}

// The first object of the subtree, in pre-order, that is being activated or deactivated, or null.
GameObject* FindActivatingObject(GameObject& gameObject)
{
    GameObject* found = nullptr;
    WalkPreOrder(gameObject,
                 [&found](GameObject& visited)
                 {
                     if (found == nullptr && visited.IsActivating())
                         found = &visited;
                     return found == nullptr;
                 });
    return found;
}

void MarkSubtree(GameObject& gameObject, int32_t& count)
{
    WalkPreOrder(gameObject,
                 [&count](GameObject& visited)
                 {
                     if (visited.IsActivating())
                     {
                         ReportError(kGameObjectBeingActivated, visited.GetInstanceID());
                         return false;
                     }
                     visited.MarkBeingDestroyed();
                     count += 1 + static_cast<int32_t>(visited.GetComponentCount());
                     return true;
                 });
}

// Collects in batches of at most 256 and hands each full batch to the deletion thread.
class DestructionBatches
{
public:
    explicit DestructionBatches(int32_t remaining) : m_Remaining(remaining) { m_Batch = BeginBatchDelete(remaining); }
    ~DestructionBatches() { Flush(); }
    DestructionBatches(const DestructionBatches&) = delete;
    DestructionBatches& operator=(const DestructionBatches&) = delete;

    void Add(Object* object)
    {
        if (m_Batch.objects == nullptr)
        {
            // Without the deletion thread the object is destroyed here.
            Object::DestroyLocked(object);
            return;
        }
        m_Batch.objects[m_Batch.size++] = object;
        m_Remaining--;
        if (m_Batch.size == m_Batch.capacity)
        {
            CommitBatchDelete(m_Batch);
            if (m_Remaining > 0)
                m_Batch = BeginBatchDelete(BatchDelete::kMaxBatchSize);
        }
    }

    void Flush()
    {
        if (m_Batch.objects != nullptr)
            CommitBatchDelete(m_Batch);
    }

private:
    BatchDelete m_Batch;
    int32_t m_Remaining;
};

void ForgetIfPersistent(Object& object)
{
    if (!object.IsPersistent())
        return;
    if (PersistentManagerService* persistent = GetPersistentManagerService())
        persistent->ForgetInstanceID(object.GetInstanceID(), true);
}

void CollectObject(GameObject& gameObject, DestructionBatches& batches)
{
    CanDestroyNow(&gameObject);
    for (size_t i = 0; i < gameObject.GetComponentCount(); i++)
        CanDestroyNow(&gameObject.GetComponentAtIndex(i));
    for (size_t i = 0; i < gameObject.GetComponentCount(); i++)
    {
        Object& component = gameObject.GetComponentAtIndex(i);
        ForgetIfPersistent(component);
        batches.Add(&component);
    }
    ForgetIfPersistent(gameObject);
    batches.Add(&gameObject);
}

// Post-order, children before their parent. An object caught mid-activation stays, with its subtree.
void CollectSubtree(GameObject& gameObject, DestructionBatches& batches)
{
    auto enter = [](GameObject& candidate)
    {
        if (!candidate.IsActivating())
            return true;
        ReportError(kGameObjectBeingActivated, candidate.GetInstanceID());
        return false;
    };
    if (!enter(gameObject))
        return;
    dynamic_array<WalkLevel> open(kMemTempAlloc);
    open.push_back(WalkLevel{&gameObject, 0});
    while (!open.empty())
    {
        WalkLevel& level = open.back();
        // Children are read before their parent is collected: without the deletion thread a collected
        // object is freed at once.
        if (GameObject* child = NextChild(*level.gameObject, level.nextChild))
        {
            if (enter(*child))
                open.push_back(WalkLevel{child, 0});
            continue;
        }
        GameObject* done = level.gameObject;
        open.resize(open.size() - 1);
        CollectObject(*done, batches);
    }
}

// Releases the subtree's nodes from its parent's hierarchy so that the survivors hold no link to it.
void DetachFromParent(GameObject& gameObject)
{
    Tessaly::Component* transform = gameObject.FindTransform();
    if (transform != nullptr && transform->IsDerivedFrom(*Transform::GetStaticTypeRecord()))
        static_cast<Transform*>(transform)->RemoveFromParent(true);
}

bool IsExactTransformClass(const Tessaly::Component& component)
{
    const int32_t classID = component.GetTypeRecord()->classID;
    return classID == GameObject::kTransformClassID || classID == GameObject::kRectTransformClassID;
}

void DestroyComponent(Tessaly::Component& component, bool force)
{
    ScriptComponentBridge* bridge = GetScriptComponentBridge();
    if (bridge != nullptr && IsClassIdDerivedFrom(component.GetTypeRecord()->classID, kPravixBehaviourClassID) &&
        bridge->HasRemovalNotificationRun(component))
    {
        ReportError(kDestroyedTwice, 0);
        return;
    }
    GameObject* gameObject = component.GetGameObjectPtr();
    if (gameObject == nullptr)
    {
        component.OnRemovedFromGameObject();
        Object::DestroyAndFree(&component);
        return;
    }
    if (GetObjectCallbackGuard() != 0)
    {
        ReportError("Destroying components immediately is not permitted during physics trigger/contact, animation "
                    "event callbacks or "
                    "OnValidate. You must use Destroy instead.",
                    component.GetInstanceID());
        return;
    }
    if (gameObject->IsBeingDestroyed())
    {
        ReportError(kDestroyedTwice, 0);
        return;
    }
    if (gameObject->IsActivating())
    {
        ReportError("Cannot destroy Component while GameObject is being activated or deactivated.",
                    gameObject->GetInstanceID());
        return;
    }
    std::string error;
    if (!force && !CanRemoveComponent(component, &error))
    {
        ReportError(error, component.GetInstanceID());
        return;
    }
    if (IsExactTransformClass(component))
    {
        const char* className = component.GetTypeRecord()->name;
        ReportError(
            FormatToString(
                "Can't destroy %s component of '%s'. If you want to destroy the game object, please call 'Destroy' on "
                "the game object instead. Destroying the %s component is not allowed.",
                className, gameObject->GetName(), className),
            component.GetInstanceID());
        return;
    }

    // Scripts run in the callbacks below and may destroy the component themselves.
    const int32_t instanceID = component.GetInstanceID();
    if (gameObject->IsActiveInHierarchy())
        component.OnDeactivate(kComponentRemovalDeactivate);
    if (FindLiveObject(instanceID) == nullptr)
        return;
    component.OnRemovedFromGameObject();
    if (FindLiveObject(instanceID) == nullptr)
        return;
    const int index = gameObject->GetComponentIndex(&component);
    if (index < 0)
        ReportError("Component Removing internal failure", 0);
    else
        gameObject->RemoveComponentAtIndex(static_cast<size_t>(index));
    Object::DestroyAndFree(&component);
}

void DestroyGameObject(GameObject& gameObject)
{
    const int32_t instanceID = gameObject.GetInstanceID();
    if (GetObjectCallbackGuard() != 0)
    {
        ReportError("Destroying GameObjects immediately is not permitted during physics trigger/contact, animation "
                    "event callbacks or "
                    "OnValidate. You must use Destroy instead.",
                    instanceID);
        return;
    }
    if (gameObject.IsBeingDestroyed())
    {
        ReportError(kDestroyedTwice, 0);
        return;
    }
    if (gameObject.IsActivating())
    {
        ReportError(kGameObjectBeingActivated, instanceID);
        return;
    }
    TransformHierarchyService* hierarchy = GetTransformHierarchyService();
    Tessaly::Component* transform = gameObject.FindTransform();
    if (hierarchy != nullptr && transform != nullptr)
    {
        GameObject* parent = hierarchy->GetParentGameObject(*transform);
        constexpr int32_t kParentActivationBits = kGameObjectActivatingFirst | kGameObjectDeactivatingFirst;
        if (parent != nullptr && (parent->GetActivationState() & kParentActivationBits) != 0)
        {
            ReportError("Cannot destroy GameObject while it's parent is being activated or deactivated.", instanceID);
            return;
        }
    }
    DestroyGameObjectHierarchy(gameObject);
}
} // namespace destroyobjectdetail

bool CanDestroyNow(Object* object)
{
    if ((object->GetFlagsWord() & destroyobjectdetail::kNotDestroyableNowBit) == 0)
        return true;
    ErrorString(FormatToString("Destroying object \"%s\" is not allowed at this time.", object->GetName()).c_str());
    return false;
}

void DestroyObjectChecked(Object* object, bool force)
{
    using namespace destroyobjectdetail;
    if (object == nullptr || !CanDestroyNow(object))
        return;
    if (object->IsDerivedFrom(*Tessaly::Component::GetStaticTypeRecord()))
    {
        DestroyComponent(*static_cast<Tessaly::Component*>(object), force);
        return;
    }
    if (object->IsDerivedFrom(*GameObject::GetStaticTypeRecord()))
    {
        DestroyGameObject(*static_cast<GameObject*>(object));
        return;
    }
    const ClassTypeRecord* assetBundle = FindTypeByName("AssetBundle");
    if (assetBundle != nullptr && object->IsDerivedFrom(*assetBundle))
    {
        ReportError("Destroying AssetBundle directly is not permitted.\nUse AssetBundle.UnloadBundle to destroy an "
                    "AssetBundle.",
                    object->GetInstanceID());
        return;
    }
    Object::DestroyAndFree(object);
}

void DestroyGameObjectHierarchy(GameObject& gameObject)
{
    using namespace destroyobjectdetail;
    // Checked before anything changes: a refused object would otherwise outlive its freed parents.
    if (GameObject* activating = FindActivatingObject(gameObject))
    {
        ReportError(kGameObjectBeingActivated, activating->GetInstanceID());
        return;
    }
    gameObject.Deactivate(kHierarchyDestructionDeactivate);
    int32_t count = 0;
    MarkSubtree(gameObject, count);
    DetachFromParent(gameObject);
    if (count == 0)
        return;
    DestructionBatches batches(count);
    CollectSubtree(gameObject, batches);
}
