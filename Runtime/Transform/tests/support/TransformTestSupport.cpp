#include "Runtime/Transform/tests/support/TransformTestSupport.h"

#include <algorithm>
#include <functional>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/BaseClasses/tests/support/ObjectTestSupport.h"

ClassTypeRecord TransformListener::s_TypeRecord;
int TransformListener::s_NextStamp = 0;
ClassTypeRecord BoundsTestRenderer::s_TypeRecord;

void BoundsTestRenderer::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(MakeClassRegistration<BoundsTestRenderer>(&Tessaly::Component::s_TypeRecord, 341,
                                                                              "BoundsTestRenderer", "", false));
}

void TransformListener::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(MakeClassRegistration<TransformListener>(&Tessaly::Component::s_TypeRecord, 340,
                                                                             "TransformListener", "", false));
}

std::vector<int64_t> TransformListener::FlagsOf(const char* message) const
{
    std::vector<int64_t> flags;
    for (const auto& entry : received)
    {
        if (entry.first == message)
            flags.push_back(entry.second);
    }
    return flags;
}

int TransformListener::CountOf(const char* message) const
{
    return static_cast<int>(FlagsOf(message).size());
}

namespace transformtestdetail
{
void Record(Object* receiver, int32_t messageID, MessageData* data)
{
    TransformListener* listener = static_cast<TransformListener*>(receiver);
    listener->received.emplace_back(GetMessageRegistry().MessageName(messageID), data != nullptr ? data->value : 0);
    listener->stamps.push_back(TransformListener::s_NextStamp++);
}
} // namespace transformtestdetail

bool FakeRendererService::HasDirtyFlags(Tessaly::Component& renderer)
{
    return Of(renderer).transformInfoDirty || Of(renderer).boundsDirty;
}

void FakeRendererService::UpdateTransformInfo(Tessaly::Component& renderer)
{
    BoundsTestRenderer& r = Of(renderer);
    r.updates++;
    r.worldMatrix = static_cast<Transform*>(r.GetGameObject().FindTransform())->GetLocalToWorldMatrix();
}

void FakeRendererService::ClearDirtyFlags(Tessaly::Component& renderer)
{
    Of(renderer).transformInfoDirty = Of(renderer).boundsDirty = false;
}

Transform* FakeRendererService::GetEffectiveTransform(Tessaly::Component& renderer)
{
    if (Of(renderer).batchRoot != nullptr)
        return Of(renderer).batchRoot;
    return static_cast<Transform*>(renderer.GetGameObject().FindTransform());
}

bool FakeRendererService::GetSprite(Tessaly::Component& renderer, SpriteMetrics& sprite)
{
    (void)renderer;
    sprite = SpriteMetrics{200.0f, 100.0f, 100.0f, AABB(Vector3f(0.5f, 0.25f, 0.0f), Vector3f(1.0f, 0.5f, 0.0f))};
    return hasSprite;
}

void RegisterTransformTestClasses()
{
    TransformListener::RegisterObjectClass();
    BoundsTestRenderer::RegisterObjectClass();
}

void RegisterTransformTestHandlers()
{
    MessageRegistry& registry = GetMessageRegistry();
    const ClassTypeRecord& listener = *TransformListener::GetStaticTypeRecord();
    registry.RegisterHandler(listener, kOnTransformChanged, &transformtestdetail::Record, FindTypeByName("int"));
    for (const MessageDef* message :
         {&kOnBeforeTransformParentChanged, &kOnTransformParentChanged, &kOnTransformChildrenChanged,
          &kOnRectTransformDimensionsChange, &kOnRectTransformRemoved})
        registry.RegisterHandler(listener, *message, &transformtestdetail::Record, nullptr);
    UI::RectTransform::RegisterMessageHandlers();
}

void TransformTest::SetUp()
{
    MessageRegistry& registry = GetMessageRegistry();
    registry.Clear();
    registry.Initialize(&GetTypeRegistry(), Object::GetStaticTypeRecord());
    RegisterTransformTestHandlers();
    registry.BuildSupportMatrix();
}

void TransformTest::TearDown()
{
    for (auto it = m_GameObjects.rbegin(); it != m_GameObjects.rend(); ++it)
        DestroyGameObject(*it);
    m_GameObjects.clear();
}

Transform* TransformTest::NewTransform(const char* name, int32_t classID)
{
    GameObject* gameObject = static_cast<GameObject*>(
        Object::Produce(GameObject::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->ResetToDefaults();
    gameObject->SetName(name);
    gameObject->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    gameObject->Activate();
    Transform* transform =
        static_cast<Transform*>(Object::Produce(FindTypeByClassID(classID), 0, kMemBaseObject, kCreateObjectDefault));
    transform->ResetToDefaults();
    gameObject->AttachComponent(*transform);
    m_GameObjects.push_back(gameObject);
    return transform;
}

TransformListener* TransformTest::Listen(Transform& transform)
{
    TransformListener* listener = static_cast<TransformListener*>(
        Object::Produce(TransformListener::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    transform.GetGameObject().AttachComponent(*listener);
    return listener;
}

void TransformTest::DestroyHierarchy(Transform* transform)
{
    transform->RemoveFromParent(true);
    // Children first, so no transform outlives its father.
    std::vector<Transform*> order;
    std::function<void(Transform*)> collect = [&](Transform* t)
    {
        for (size_t i = 0; i < t->GetChildrenCount(); i++)
            collect(&t->GetChild(i));
        order.push_back(t);
    };
    collect(transform);
    for (Transform* t : order)
    {
        GameObject* gameObject = t->GetGameObjectPtr();
        m_GameObjects.erase(std::find(m_GameObjects.begin(), m_GameObjects.end(), gameObject));
        gameObject->MarkBeingDestroyed();
        while (gameObject->GetComponentCount() != 0)
        {
            Tessaly::Component* component = &gameObject->GetComponentAtIndex(0);
            gameObject->RemoveComponentAtIndex(0);
            Object::DestroyAndFree(component);
        }
        Object::DestroyAndFree(gameObject);
    }
}

std::string CheckTransformTree(const Transform& root)
{
    const TransformTree* tree = root.GetTree();
    if (tree == nullptr)
        return "the root has no tree";
    if (root.GetParent() != nullptr || root.GetNodeIndex() != 0 || tree->parentIndices[0] != -1 ||
        tree->previousIndices[0] != -1)
        return "the root is not node 0 without a parent";
    const uint32_t used = tree->GetUsedCount();
    if (used > tree->capacity)
        return "more used slots than capacity";
    std::vector<int> seen(tree->capacity, 0);

    // Pre-order through the Transform objects must be the used list, node by node.
    std::vector<const Transform*> pending{&root};
    int32_t slot = 0;
    uint32_t walked = 0;
    while (!pending.empty())
    {
        const Transform* t = pending.back();
        pending.pop_back();
        if (slot == -1)
            return "the used list ends before the hierarchy";
        if (seen[slot]++ != 0)
            return "a slot is listed twice";
        if (tree->transforms[slot] != t || t->GetTree() != tree || t->GetNodeIndex() != static_cast<uint32_t>(slot))
            return "slot " + std::to_string(slot) + " and its transform disagree";
        const int32_t expectedParent =
            t->GetParent() != nullptr ? static_cast<int32_t>(t->GetParent()->GetNodeIndex()) : -1;
        if (tree->parentIndices[slot] != expectedParent)
            return "slot " + std::to_string(slot) + " has the wrong parent index";
        if (tree->subtreeSizes[slot] != t->CountHierarchyNodes())
            return "slot " + std::to_string(slot) + " has the wrong subtree size";
        const int32_t next = tree->nextIndices[slot];
        if (next != -1 && tree->previousIndices[next] != slot)
            return "slot " + std::to_string(slot) + " has a broken back link";
        for (size_t i = t->GetChildrenCount(); i-- != 0;)
        {
            if (t->GetChild(i).GetParent() != t)
                return "a child does not point back at its father";
            pending.push_back(&t->GetChild(i));
        }
        slot = next;
        walked++;
    }
    if (slot != -1)
        return "the used list goes on after the hierarchy";
    if (walked != used)
        return "subtree size of the root is not the number of used slots";

    uint32_t freeCount = 0;
    if (tree->firstFree != -1 && tree->previousIndices[tree->firstFree] != -1)
        return "the free list's head has a previous slot";
    for (int32_t f = tree->firstFree; f != -1; f = tree->nextIndices[f])
    {
        if (f < 0 || static_cast<uint32_t>(f) >= tree->capacity || seen[f]++ != 0)
            return "the free list overlaps the used list or loops";
        const int32_t next = tree->nextIndices[f];
        if (next != -1 && tree->previousIndices[next] != f)
            return "the free list has a broken back link";
        freeCount++;
    }
    if (freeCount + used != tree->capacity)
        return "slots lost: " + std::to_string(tree->capacity - used - freeCount);
    return std::string();
}
