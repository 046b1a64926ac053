#include "Runtime/GameCode/ObjectCloning.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PersistentManagerService.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/ObjectLookup.h"
#include "Runtime/Transfer/BlockMemoryCacheWriter.h"
#include "Runtime/Transfer/GenerateIDFunctor.h"
#include "Runtime/Transfer/MemoryCacherReadBlocks.h"
#include "Runtime/Transfer/TransferFunctions.h"
#include "Runtime/Transform/RectTransform.h"
#include "Runtime/Transform/Transform.h"

namespace objectcloningdetail
{
using RemapTable = RemapFunctorTempRemapTable::RemapTable;

constexpr size_t kBlockSize = 256;
constexpr uint32_t kStackSourceEntries = 249;
constexpr uint32_t kStackSlotEntries = 499;

Object* ProduceLike(const Object& source)
{
    return Object::Produce(source.GetTypeRecord(), 0, kMemBaseObject, kCreateObjectDefaultNoLock);
}

// A table on the stack when it is small, else from the temporary allocator.
template <class T, uint32_t StackCount> class ScratchTable
{
public:
    explicit ScratchTable(uint32_t count)
    {
        m_Data = count <= StackCount
                     ? m_Stack
                     : static_cast<T*>(AllocateWithLabel(sizeof(T) * count, 16, kMemTempAlloc, 0, __FILE__, __LINE__));
        m_OnHeap = m_Data != m_Stack;
    }
    ~ScratchTable()
    {
        if (m_OnHeap)
            FreeWithLabel(m_Data, kMemTempAlloc);
    }
    ScratchTable(const ScratchTable&) = delete;
    ScratchTable& operator=(const ScratchTable&) = delete;

    T* Data() { return m_Data; }

private:
    T m_Stack[StackCount];
    T* m_Data;
    bool m_OnHeap;
};

Transform* TransformOf(Object* object)
{
    Tessaly::Component* component = GetTransformOfObject(object);
    if (component == nullptr || !component->IsDerivedFrom(*Transform::GetStaticTypeRecord()))
        return nullptr;
    return static_cast<Transform*>(component);
}

// Copies the subtree's slots and builds a game object with components for each; returns the copy of
// the subtree's root transform, or null.
Transform* CopyTransformSubtree(Transform& sourceRoot, Transform* parent, RemapTable& table)
{
    if (parent != nullptr)
        parent->EnsureTree();
    sourceRoot.EnsureTree();
    uint32_t count = sourceRoot.GetTree()->subtreeSizes[sourceRoot.GetNodeIndex()];

    TransformTree* target = nullptr;
    int32_t first = 0;
    int32_t last = 0;
    const uint32_t marks = Transform::GetOwnSystemMask();
    if (parent == nullptr)
    {
        target = TransformTree::Create(count);
        if (target == nullptr)
            return nullptr;
        TransformTree::CopySubtreeIntoNew(*sourceRoot.GetTree(), static_cast<int32_t>(sourceRoot.GetNodeIndex()),
                                          *target, marks, true);
    }
    else
    {
        // Reserving may rebuild the parent's tree, and the source may live in that same tree.
        parent->ReserveTreeNodes(count);
        target = parent->GetTree();
        TransformTree::CopySubtreeInto(*sourceRoot.GetTree(), static_cast<int32_t>(sourceRoot.GetNodeIndex()), *target,
                                       marks, true, first, last);
        if (first == -1)
            return nullptr;
    }
    const TransformTree& source = *sourceRoot.GetTree();

    ScratchTable<Transform*, kStackSourceEntries> sourceBySlot(target->capacity);
    ScratchTable<int32_t, kStackSlotEntries> slotRemap(source.capacity);
    if (sourceBySlot.Data() == nullptr || slotRemap.Data() == nullptr)
        return nullptr;

    int32_t slot = first;
    for (uint32_t i = 0; i < count && slot != -1; i++, slot = target->nextIndices[slot])
    {
        Transform* sourceTransform = target->transforms[slot];
        sourceBySlot.Data()[slot] = sourceTransform;
        slotRemap.Data()[sourceTransform->GetNodeIndex()] = slot;

        GameObject& sourceObject = sourceTransform->GetGameObject();
        GameObject* copyObject = static_cast<GameObject*>(ProduceLike(sourceObject));
        table.emplace_back(sourceObject.GetInstanceID(), copyObject->GetInstanceID());
        copyObject->CopyStateFrom(sourceObject);
        for (size_t k = 0; k < sourceObject.GetComponentCount(); k++)
        {
            Tessaly::Component& sourceComponent = sourceObject.GetComponentAtIndex(k);
            Object* copy = ProduceLike(sourceComponent);
            // A class whose factory makes nothing leaves its component out of the copy.
            if (copy == nullptr)
                continue;
            copyObject->AttachComponentRaw(*static_cast<Tessaly::Component*>(copy));
            table.emplace_back(sourceComponent.GetInstanceID(), copy->GetInstanceID());
        }
        target->transforms[slot] = static_cast<Transform*>(copyObject->FindTransform());
    }

    slot = first;
    for (uint32_t i = 0; i < count && slot != -1; i++, slot = target->nextIndices[slot])
    {
        if (slot == first)
            target->parentIndices[slot] = parent != nullptr ? static_cast<int32_t>(parent->GetNodeIndex()) : -1;
        else
            target->parentIndices[slot] =
                slotRemap.Data()[source.parentIndices[sourceBySlot.Data()[slot]->GetNodeIndex()]];
    }
    TransformTree::BindClonedTransforms(*target, sourceBySlot.Data(), slotRemap.Data(), first);

    Transform* copyRoot = target->transforms[first];
    if (parent != nullptr)
    {
        parent->GetChildrenInternal().push_back(copyRoot);
        TransformTree::InsertRunAfter(*target, static_cast<int32_t>(parent->GetLastDescendantIndex()), first, last);
        TransformTree::AddToAncestorSizes(*target, static_cast<int32_t>(parent->GetNodeIndex()),
                                          static_cast<int32_t>(count));
    }
    return copyRoot;
}

// Produces every copy and fills the table; returns the copy of the source.
Object* ProduceCopies(Object& source, Transform* parent, RemapTable& table)
{
    ObjectRegistryLock lock;
    Transform* sourceRoot = nullptr;
    if (source.IsDerivedFrom(*GameObject::GetStaticTypeRecord()) ||
        (source.IsDerivedFrom(*Tessaly::Component::GetStaticTypeRecord()) &&
         static_cast<Tessaly::Component&>(source).GetGameObjectPtr() != nullptr))
        sourceRoot = TransformOf(&source);
    if (sourceRoot == nullptr)
    {
        Object* copy = ProduceLike(source);
        if (copy != nullptr)
            table.emplace_back(source.GetInstanceID(), copy->GetInstanceID());
        return copy;
    }
    if (CopyTransformSubtree(*sourceRoot, parent, table) == nullptr)
        return nullptr;
    for (const auto& pair : table)
    {
        if (pair.first == source.GetInstanceID())
            return FindLiveObject(pair.second);
    }
    return nullptr;
}

bool IsTransferred(const Object& source)
{
    if (source.IsDerivedFrom(*GameObject::GetStaticTypeRecord()))
        return false;
    return source.GetTypeRecord()->classID != Transform::kClassID;
}

void TransferCopies(const RemapTable& table)
{
    RemapFunctorTempRemapTable remap(table);
    for (const auto& pair : table)
    {
        Object* source = FindLiveObject(pair.first);
        Object* copy = FindLiveObject(pair.second);
        if (source == nullptr || copy == nullptr || !IsTransferred(*source))
            continue;
        BlockMemoryCacheWriter memory(kMemTempAlloc);
        WriteTransfer writer(kTransferCopyingInMemory);
        writer.InitWrite(memory);
        source->TransferWrite(writer);
        if (!writer.CompleteWriting())
            continue;
        MemoryCacherReadBlocks blocks(memory.GetBlocks(), memory.GetFileLength(), kBlockSize);
        ReadTransfer reader(kTransferCopyingInMemory | kTransferReadingInMemoryCopy, copy->GetMemoryLabel());
        reader.GetCachedReader().InitRead(blocks, 0, memory.GetFileLength());
        copy->TransferRead(reader);
        reader.GetCachedReader().End();
    }
    // Remapped only once every copy holds its data: a script's reference to another copy resolves to that
    // copy's managed instance, which its own read makes.
    for (const auto& pair : table)
    {
        Object* source = FindLiveObject(pair.first);
        Object* copy = FindLiveObject(pair.second);
        if (source == nullptr || copy == nullptr || !IsTransferred(*source))
            continue;
        PPtrRemapVisitor visitor(remap, true, kTransferCopyingInMemory);
        copy->TransferRemapPPtrs(visitor);
    }
}

void AwakeCopies(const RemapTable& table)
{
    std::vector<int32_t> queue;
    queue.reserve(table.size());
    for (const auto& pair : table)
    {
        if (Object* copy = FindLiveObject(pair.second))
        {
            copy->SetHideFlags(0);
            queue.push_back(pair.second);
        }
    }
    if (PersistentManagerService* persistent = GetPersistentManagerService())
    {
        persistent->AwakeObjectsInQueueOrder(queue.data(), queue.size(), kInstantiateOrCreateFromCodeAwakeFromLoad);
        return;
    }
    for (int32_t instanceID : queue)
    {
        if (Object* copy = FindLiveObject(instanceID))
            copy->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    }
}

// Copy, rename; the caller places and then awakens.
Object* CopyAndRename(Object& source, Transform* parent, RemapTable& table)
{
    table.reserve(64);
    Object* result = ProduceCopies(source, parent, table);
    if (result == nullptr)
        return nullptr;
    std::sort(table.begin(), table.end());
    TransferCopies(table);
    result->SetName(ConcatCStrings(result->GetName(), "(Clone)").c_str());
    return result;
}

void PlaceInstance(Object& result, const Vector3f& position, const Quaternionf& rotation)
{
    Transform* transform = TransformOf(&result);
    if (transform == nullptr)
        return;
    if (transform->GetTypeRecord() == UI::RectTransform::GetStaticTypeRecord())
        transform->AwakeAfterLoad(kDidLoadFromCode);
    transform->SetPosition(position);
    transform->SetRotation(rotation);
}

void NotifyParentChildrenChanged(Transform& parent)
{
    parent.SendMessageToGameObject(kOnTransformChildrenChanged, nullptr);
}
} // namespace objectcloningdetail

Object* CloneObject(Object& source)
{
    objectcloningdetail::RemapTable table;
    Object* result = objectcloningdetail::CopyAndRename(source, nullptr, table);
    if (result != nullptr)
        objectcloningdetail::AwakeCopies(table);
    return result;
}

Object* CloneObjectWithParent(Object& source, Transform& parent, bool keepWorldPose)
{
    objectcloningdetail::RemapTable table;
    Object* result = objectcloningdetail::CopyAndRename(source, &parent, table);
    if (result == nullptr)
        return nullptr;
    if (keepWorldPose)
        CopyWorldPose(source, *result);
    objectcloningdetail::AwakeCopies(table);
    objectcloningdetail::NotifyParentChildrenChanged(parent);
    return result;
}

Object* InstantiateObject(Object& source, const Vector3f& position, const Quaternionf& rotation)
{
    objectcloningdetail::RemapTable table;
    Object* result = objectcloningdetail::CopyAndRename(source, nullptr, table);
    if (result == nullptr)
        return nullptr;
    objectcloningdetail::PlaceInstance(*result, position, rotation);
    objectcloningdetail::AwakeCopies(table);
    return result;
}

Object* InstantiateObjectWithParent(Object& source, Transform& parent, const Vector3f& position,
                                    const Quaternionf& rotation)
{
    objectcloningdetail::RemapTable table;
    Object* result = objectcloningdetail::CopyAndRename(source, &parent, table);
    if (result == nullptr)
        return nullptr;
    objectcloningdetail::PlaceInstance(*result, position, rotation);
    objectcloningdetail::AwakeCopies(table);
    objectcloningdetail::NotifyParentChildrenChanged(parent);
    return result;
}

void CopyWorldPose(Object& source, Object& copy)
{
    Transform* from = objectcloningdetail::TransformOf(&source);
    Transform* to = objectcloningdetail::TransformOf(&copy);
    if (from == nullptr || to == nullptr)
        return;
    const bool rect = from->GetTypeRecord()->classID == UI::RectTransform::kClassID;
    Vector3f rectPosition;
    Vector2f rectSize;
    if (rect)
        static_cast<UI::RectTransform*>(from)->CaptureForReparent(rectPosition, rectSize);
    to->SetWorldPose(from->GetPosition(), from->GetRotation(), from->GetWorldRotationAndScale());
    if (rect && to->GetTypeRecord()->classID == UI::RectTransform::kClassID)
        static_cast<UI::RectTransform*>(to)->RestoreAfterReparent(rectPosition, rectSize, false);
}
