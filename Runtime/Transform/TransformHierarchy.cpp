#include <string>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Transform/RectTransform.h"
#include "Runtime/Transform/Transform.h"
#include "Runtime/Transform/TransformChangeDispatch.h"
#include "Runtime/Transform/TransformSceneService.h"

namespace transformhierarchydetail
{
void Queue(TransformTree& tree)
{
    if (TransformChangeDispatch* dispatch = TransformChangeDispatch::Get())
        dispatch->QueueHierarchy(tree);
}

bool RemoveFirst(dynamic_array<Transform*>& children, const Transform* transform)
{
    for (size_t i = 0; i < children.size(); i++)
    {
        if (children[i] != transform)
            continue;
        for (size_t j = i + 1; j < children.size(); j++)
            children[j - 1] = children[j];
        children.resize(children.size() - 1);
        return true;
    }
    return false;
}

void InsertAt(dynamic_array<Transform*>& children, size_t index, Transform* transform)
{
    if (!children.push_back(transform))
        return;
    for (size_t j = children.size() - 1; j > index; j--)
        children[j] = children[j - 1];
    children[index] = transform;
}

// A child belongs to the walk only when it points back at the father; loaded links that disagree
// are repaired by CheckConsistency, and skipping them here keeps a bad file from looping the walk.
bool IsOwnChild(const Transform* father, const Transform* child)
{
    return child != nullptr && child->GetParent() == father;
}

// Follows m_Father to the top. A cycle in loaded links is reported and cut where it is found, so
// every walk up ends.
Transform* FindTopCuttingCycles(Transform* start)
{
    for (;;)
    {
        Transform* slow = start;
        Transform* fast = start;
        bool cycle = false;
        while (fast != nullptr && fast->GetParent() != nullptr)
        {
            slow = slow->GetParent();
            fast = fast->GetParent()->GetParent();
            if (slow == fast)
            {
                cycle = true;
                break;
            }
        }
        if (!cycle)
            break;
        ErrorStringObject(
            FormatToString("Transform hierarchy of '%s' loops back on itself; detaching it from its parent.",
                           slow->GetName())
                .c_str(),
            slow->GetInstanceID());
        Transform* father = slow->GetParent();
        RemoveFirst(father->GetChildrenInternal(), slow);
        slow->SetParentInternal(nullptr);
    }
    Transform* top = start;
    while (top->GetParent() != nullptr)
        top = top->GetParent();
    return top;
}
} // namespace transformhierarchydetail

using namespace transformhierarchydetail;

// Tree maintenance.

void Transform::EnsureTree()
{
    if (m_Tree == nullptr)
        BuildTreeForHierarchy();
}

uint32_t Transform::CountHierarchyNodes() const
{
    uint32_t count = 0;
    dynamic_array<const Transform*> pending(kMemTempAlloc);
    pending.push_back(this);
    while (!pending.empty())
    {
        const Transform* transform = pending[pending.size() - 1];
        pending.resize(pending.size() - 1);
        count++;
        for (size_t i = 0; i < transform->m_Children.size(); i++)
        {
            if (IsOwnChild(transform, transform->m_Children[i]))
                pending.push_back(transform->m_Children[i]);
        }
    }
    return count;
}

void Transform::BuildTreeForHierarchy()
{
    Transform* top = FindTopCuttingCycles(this);
    const uint32_t count = top->CountHierarchyNodes();
    TransformTree* tree = TransformTree::Create(count);
    if (tree == nullptr)
        return;
    int32_t first;
    int32_t last;
    tree->TakeFreeSlots(count, first, last);
    // Trees whose root joins this hierarchy are replaced by the new one: the top's, and those of roots
    // that were linked below it (a transform handing its place to another).
    dynamic_array<TransformTree*> oldTrees(kMemTempAlloc);

    // Depth-first with an explicit stack: slots in pre-order, children in m_Children order.
    struct Visit
    {
        Transform* transform;
        int32_t parentSlot;
    };
    dynamic_array<Visit> pending(kMemTempAlloc);
    pending.push_back(Visit{top, -1});
    int32_t counter = 0;
    const uint32_t own = GetOwnSystemMask();
    while (!pending.empty() && static_cast<uint32_t>(counter) < count)
    {
        const Visit visit = pending[pending.size() - 1];
        pending.resize(pending.size() - 1);
        Transform* t = visit.transform;
        const int32_t slot = counter++;
        TransformTRS& trs = tree->localTRS[slot];
        if (t->m_Tree != nullptr && t->m_NodeIndex == 0)
            oldTrees.push_back(t->m_Tree);
        if (t->m_Tree != nullptr)
        {
            const TransformTree& old = *t->m_Tree;
            trs = old.localTRS[t->m_NodeIndex];
            tree->scaleKinds[slot] = old.scaleKinds[t->m_NodeIndex];
            tree->SetMessageBit(static_cast<uint32_t>(slot), old.HasMessageBit(t->m_NodeIndex));
            tree->changedMasks[slot] = old.changedMasks[t->m_NodeIndex];
            tree->interestMasks[slot] = old.interestMasks[t->m_NodeIndex];
        }
        else
        {
            trs = TransformTRS{t->m_LocalPosition, 0.0f, t->m_LocalRotation, t->m_LocalScale, 0.0f};
            tree->scaleKinds[slot] = ComputeScaleKind(t->m_LocalScale);
            GameObject* gameObject = t->GetGameObjectPtr();
            tree->SetMessageBit(static_cast<uint32_t>(slot),
                                gameObject != nullptr && gameObject->WillHandleMessage(kOnTransformChanged));
            tree->changedMasks[slot] = own;
            tree->interestMasks[slot] = own;
        }
        tree->combinedChangedMask |= tree->changedMasks[slot];
        tree->parentIndices[slot] = visit.parentSlot;
        tree->transforms[slot] = t;
        tree->pendingFlags[slot] = 0;
        tree->subtreeSizes[slot] = 1;
        t->m_Tree = tree;
        t->m_NodeIndex = static_cast<uint32_t>(slot);
        for (size_t i = t->m_Children.size(); i-- != 0;)
        {
            if (IsOwnChild(t, t->m_Children[i]))
                pending.push_back(Visit{t->m_Children[i], slot});
        }
    }
    // Pre-order puts every node after its parent: one backward pass sums the subtree sizes.
    for (int32_t slot = counter - 1; slot > 0; slot--)
        tree->subtreeSizes[tree->parentIndices[slot]] += tree->subtreeSizes[slot];
    for (TransformTree* old : oldTrees)
        TransformTree::Destroy(old);
}

void Transform::DissolveTree()
{
    if (m_Tree == nullptr)
        return;
    TransformTree* tree = m_Tree;
    const uint32_t count = tree->GetUsedCount();
    int32_t slot = 0;
    for (uint32_t i = 0; i < count && slot != -1; i++)
    {
        Transform* transform = tree->transforms[slot];
        transform->RefreshSerializedCopies();
        transform->m_Tree = nullptr;
        transform->m_NodeIndex = kNoNode;
        slot = tree->nextIndices[slot];
    }
    TransformTree::Destroy(tree);
}

void Transform::SetTreeCapacity(uint32_t capacity)
{
    EnsureTree();
    TransformTree* old = m_Tree;
    if (old == nullptr || old->capacity == capacity || capacity < old->GetUsedCount())
        return;
    TransformTree* tree = TransformTree::Create(capacity);
    if (tree == nullptr)
        return;
    TransformTree::CopySubtreeIntoNew(*old, 0, *tree, TransformChangeDispatch::StorageMovedInterest(), false);
    TransformTree::BindTransforms(*tree, 0);
    TransformTree::Destroy(old);
    Queue(*tree);
}

void Transform::ReserveTreeNodes(uint32_t count)
{
    EnsureTree();
    if (m_Tree == nullptr)
        return;
    const uint32_t needed = count + m_Tree->GetUsedCount();
    if (m_Tree->capacity < needed)
        SetTreeCapacity(2 * needed);
}

uint32_t Transform::GetLastDescendantIndex() const
{
    const Transform* last = this;
    while (!last->m_Children.empty())
        last = last->m_Children[last->m_Children.size() - 1];
    return last->m_NodeIndex;
}

// Hierarchy changes.

namespace transformhierarchydetail
{
// The world pose kept across a reparent that keeps the world placement.
struct ReparentPose
{
    Vector3f worldPosition;
    Quaternionf worldRotation;
    Matrix3x3f worldRotationScale;
    Vector3f rectWorldPosition;
    Vector2f rectSize;
};

bool IsReparentRefused(const Transform& transform, const Transform* parent)
{
    const GameObject* gameObject = transform.GetGameObjectPtr();
    const Transform* father = transform.GetParent();
    if ((gameObject != nullptr && gameObject->IsBeingDestroyed()) ||
        (parent != nullptr && parent->GetGameObjectPtr() != nullptr && parent->GetGameObjectPtr()->IsBeingDestroyed()))
        return true;
    if ((father != nullptr && father->GetGameObjectPtr() != nullptr && father->GetGameObjectPtr()->IsActivating()) ||
        (parent != nullptr && parent->GetGameObjectPtr() != nullptr && parent->GetGameObjectPtr()->IsActivating()))
    {
        ErrorStringObject("Cannot change GameObject hierarchy while activating or deactivating the parent.",
                          transform.GetInstanceID());
        return true;
    }
    for (const Transform* ancestor = parent; ancestor != nullptr; ancestor = ancestor->GetParent())
    {
        if (ancestor == &transform)
            return true;
    }
    return false;
}

// Returns the slot after which the subtree goes in the parent's tree (-1 without a parent or a tree update).
int32_t LinkUnderParent(Transform& transform, Transform* parent, bool linksOnly)
{
    if (Transform* father = transform.GetParent())
        RemoveFirst(father->GetChildrenInternal(), &transform);
    int32_t insertionPoint = -1;
    if (parent != nullptr)
    {
        if (!linksOnly)
        {
            TransformTree* tree = transform.GetTree();
            TransformTree* parentTree = parent->GetTree();
            if (tree != parentTree)
            {
                const uint32_t needed = tree->subtreeSizes[transform.GetNodeIndex()] + parentTree->GetUsedCount();
                if (parentTree->capacity < needed)
                    parent->SetTreeCapacity(2 * needed);
            }
            insertionPoint = static_cast<int32_t>(parent->GetLastDescendantIndex());
        }
        parent->GetChildrenInternal().push_back(&transform);
    }
    transform.SetParentInternal(parent);
    return insertionPoint;
}

// Moves the subtree's nodes to where its new father keeps them: within one tree only the links change,
// across trees the nodes are copied and the old run freed, and a new root gets a tree of its own.
void MoveNodesUnderFather(Transform& transform, const Transform* oldFather, int32_t insertionPoint)
{
    const Transform* parent = transform.GetParent();
    TransformTree* const source = transform.GetTree();
    const int32_t node = static_cast<int32_t>(transform.GetNodeIndex());
    const int32_t size = static_cast<int32_t>(source->subtreeSizes[node]);
    const int32_t runLast = source->GetLastOfSubtree(node);
    const uint32_t storageMoved = TransformChangeDispatch::StorageMovedInterest();
    if (oldFather != nullptr && parent != nullptr && source == parent->GetTree())
    {
        source->UnlinkRun(node, runLast);
        TransformTree::AddToAncestorSizes(*source, static_cast<int32_t>(oldFather->GetNodeIndex()), -size);
        TransformTree::InsertRunAfter(*source, insertionPoint, node, runLast);
        source->parentIndices[node] = static_cast<int32_t>(parent->GetNodeIndex());
        TransformTree::AddToAncestorSizes(*source, static_cast<int32_t>(parent->GetNodeIndex()), size);
    }
    else if (parent != nullptr)
    {
        TransformTree& target = *parent->GetTree();
        int32_t first;
        int32_t last;
        TransformTree::CopySubtreeInto(*source, node, target, storageMoved, false, first, last);
        if (oldFather != nullptr)
        {
            source->UnlinkRun(node, runLast);
            TransformTree::AddToAncestorSizes(*source, static_cast<int32_t>(oldFather->GetNodeIndex()), -size);
            source->PushFreeRun(node, runLast);
        }
        TransformTree::InsertRunAfter(target, insertionPoint, first, last);
        TransformTree::AddToAncestorSizes(target, static_cast<int32_t>(parent->GetNodeIndex()), size);
        TransformTree::BindTransforms(target, first);
        if (oldFather == nullptr)
            TransformTree::Destroy(source);
    }
    else
    {
        TransformTree* tree = TransformTree::Create(static_cast<uint32_t>(size));
        if (tree != nullptr)
        {
            TransformTree::CopySubtreeIntoNew(*source, node, *tree, storageMoved, false);
            source->UnlinkRun(node, runLast);
            TransformTree::AddToAncestorSizes(*source, static_cast<int32_t>(oldFather->GetNodeIndex()), -size);
            source->PushFreeRun(node, runLast);
            TransformTree::BindTransforms(*tree, 0);
        }
    }
}

// Marks, restores the kept world pose and sends the messages of a finished reparent.
void AnnounceReparent(Transform& transform, Transform* oldFather, const ReparentPose* kept, UI::RectTransform* rect)
{
    Transform* const parent = transform.GetParent();
    const uint32_t hierarchy = TransformChangeDispatch::HierarchyInterest();
    if (oldFather != nullptr)
    {
        TransformTree::MarkAncestorsChanged(*oldFather->GetTree(), static_cast<int32_t>(oldFather->GetNodeIndex()),
                                            hierarchy);
        Queue(*oldFather->GetTree());
    }
    if (parent != nullptr)
        TransformTree::MarkAncestorsChanged(*parent->GetTree(), static_cast<int32_t>(parent->GetNodeIndex()),
                                            hierarchy);
    TransformTree& tree = *transform.GetTree();
    tree.MarkSubtree(static_cast<int32_t>(transform.GetNodeIndex()),
                     tree.positionInterest | tree.rotationInterest | tree.scaleInterest);
    if (kept != nullptr)
    {
        transform.SetWorldPose(kept->worldPosition, kept->worldRotation, kept->worldRotationScale);
        if (rect != nullptr)
            rect->RestoreAfterReparent(kept->rectWorldPosition, kept->rectSize, true);
    }
    Queue(*transform.GetTree());
    transform.SendChangeMessages(kPositionChanged | kRotationChanged | kScaleChanged | kParentChanged);
    if (oldFather != nullptr)
        oldFather->SendMessageToGameObject(kOnTransformChildrenChanged, nullptr);
    if (parent != nullptr)
        parent->SendMessageToGameObject(kOnTransformChildrenChanged, nullptr);
}
} // namespace transformhierarchydetail

bool Transform::SetParent(Transform* parent, uint32_t options)
{
    Transform* const oldFather = m_Father;
    if (parent == oldFather)
        return true;
    if (IsReparentRefused(*this, parent))
        return false;

    const bool linksOnly = (options & kSetParentLinksOnly) != 0;
    const bool keepWorld = !linksOnly && (options & kWorldPositionStays) != 0;
    UI::RectTransform* rect =
        IsDerivedFrom(*UI::RectTransform::GetStaticTypeRecord()) ? static_cast<UI::RectTransform*>(this) : nullptr;
    ReparentPose kept;
    if (!linksOnly)
    {
        EnsureTree();
        if (parent != nullptr)
            parent->EnsureTree();
        if (m_Tree == nullptr || (parent != nullptr && parent->m_Tree == nullptr))
            return false;
        SendMessageToHierarchy(kOnBeforeTransformParentChanged, nullptr);
        if (keepWorld)
        {
            GetPositionAndRotation(kept.worldPosition, kept.worldRotation);
            kept.worldRotationScale = GetWorldRotationAndScale();
            if (rect != nullptr)
                rect->CaptureForReparent(kept.rectWorldPosition, kept.rectSize);
        }
    }

    const int32_t insertionPoint = LinkUnderParent(*this, parent, linksOnly);
    if (!linksOnly)
    {
        MoveNodesUnderFather(*this, oldFather, insertionPoint);
        AnnounceReparent(*this, oldFather, keepWorld ? &kept : nullptr, rect);
    }
    AddToSceneAfterChange(oldFather);
    return true;
}

void Transform::AddToSceneAfterChange(Transform* oldFather)
{
    if (oldFather == nullptr)
    {
        RemoveSceneRoot(*this);
        return;
    }
    if (m_Father != nullptr)
        return;
    TransformSceneService* scenes = GetTransformSceneService();
    TessalyScene* scene = oldFather->GetSceneOfRoot();
    if (scene == nullptr && scenes != nullptr)
        scene = scenes->GetSceneForNewRoots();
    if (scene != nullptr && scenes != nullptr && !IsPersistent())
        scenes->AddSceneRoot(*scene, *this);
}

void Transform::SetSiblingIndex(int index, bool notify)
{
    Transform* father = m_Father;
    if (father == nullptr)
        return;
    dynamic_array<Transform*>& children = father->m_Children;
    const size_t count = children.size();
    // A negative index means the first place: never an index before the children.
    const size_t wanted = index < 0 ? 0 : static_cast<size_t>(index);
    if (wanted < count && children[wanted] == this)
        return;
    const size_t target = wanted < count - 1 ? wanted : count - 1;
    RemoveFirst(children, this);
    InsertAt(children, target, this);

    if (m_Tree == nullptr)
        return;
    TransformTree& tree = *m_Tree;
    const int32_t node = static_cast<int32_t>(m_NodeIndex);
    const int32_t runLast = tree.GetLastOfSubtree(node);
    tree.UnlinkRun(node, runLast);
    const int32_t after = target == 0 ? static_cast<int32_t>(father->m_NodeIndex)
                                      : static_cast<int32_t>(children[target - 1]->GetLastDescendantIndex());
    TransformTree::InsertRunAfter(tree, after, node, runLast);
    if (!notify)
        return;
    TransformTree::MarkAncestorsChanged(tree, static_cast<int32_t>(father->m_NodeIndex),
                                        TransformChangeDispatch::HierarchyInterest());
    Queue(tree);
    SendChangeMessages(kSiblingOrderChanged);
}

void Transform::RemoveFromParent(bool releaseNodes)
{
    Transform* father = m_Father;
    if (father == nullptr)
        return;
    dynamic_array<Transform*>& children = father->m_Children;
    if (!children.empty() && children[children.size() - 1] == this)
        children.resize(children.size() - 1);
    else
        RemoveFirst(children, this);
    if (!releaseNodes || m_Tree == nullptr)
        return;
    TransformTree& tree = *m_Tree;
    const int32_t node = static_cast<int32_t>(m_NodeIndex);
    const int32_t size = static_cast<int32_t>(tree.subtreeSizes[node]);
    const int32_t runLast = tree.GetLastOfSubtree(node);
    tree.UnlinkRun(node, runLast);
    tree.PushFreeRun(node, runLast);
    TransformTree::AddToAncestorSizes(tree, static_cast<int32_t>(father->m_NodeIndex), -size);
    TransformTree::MarkAncestorsChanged(tree, static_cast<int32_t>(father->m_NodeIndex),
                                        TransformChangeDispatch::HierarchyInterest());
    Queue(tree);
    father->SendMessageToGameObject(kOnTransformChildrenChanged, nullptr);
}

// Unloading many transforms.

// A transform that an unload destroys with others keeps the tree of the survivors consistent and nothing
// more, so that unloading a hierarchy one object at a time, in whatever order, costs its size: one whose
// father goes too only leaves the father's child list (which keeps no order any more), and the nodes
// leave the tree with the top of the unloaded part or with the tree itself.
void Transform::UnlinkGoingWithOthers()
{
    DetachSurvivorsBelow();
    if (Transform* father = m_Father)
    {
        dynamic_array<Transform*>& siblings = father->m_Children;
        // The last child first, then from the front: an unload goes in or against the order of a file.
        size_t index = siblings.size();
        if (index != 0 && siblings[index - 1] != this)
        {
            index = 0;
            while (index < siblings.size() && siblings[index] != this)
                index++;
            index++;
        }
        const bool listed = index != 0 && index <= siblings.size();
        if (listed && father->m_GoesWithOthers)
        {
            siblings[index - 1] = siblings[siblings.size() - 1];
            siblings.resize(siblings.size() - 1);
        }
        else if (listed)
            RemoveFromParent(true);
    }
    for (size_t i = 0; i < m_Children.size(); i++)
    {
        if (IsOwnChild(this, m_Children[i]))
            m_Children[i]->m_Father = nullptr;
    }
    m_Children.clear();
}

// Every transform below this one that stays, under a father that goes, leaves with its subtree for a
// tree of its own while the tree it leaves is still there. The part already walked is not walked again:
// an unload only takes transforms away.
void Transform::DetachSurvivorsBelow()
{
    if (m_SurvivorsDetached)
        return;
    m_SurvivorsDetached = true;
    dynamic_array<Transform*> survivors(kMemTempAlloc);
    dynamic_array<Transform*> pending(kMemTempAlloc);
    pending.push_back(this);
    while (!pending.empty())
    {
        Transform* transform = pending[pending.size() - 1];
        pending.resize(pending.size() - 1);
        for (size_t i = 0; i < transform->m_Children.size(); i++)
        {
            Transform* child = transform->m_Children[i];
            if (!IsOwnChild(transform, child))
                continue;
            if (!child->m_GoesWithOthers)
                survivors.push_back(child);
            else if (!child->m_SurvivorsDetached)
            {
                child->m_SurvivorsDetached = true;
                pending.push_back(child);
            }
        }
    }
    for (Transform* survivor : survivors)
    {
        RemoveFirst(survivor->m_Father->m_Children, survivor);
        survivor->m_Father = nullptr;
        survivor->BuildTreeForHierarchy();
    }
}

// Lookups along the hierarchy.

Transform* Transform::GetRoot()
{
    Transform* top = this;
    while (top->m_Father != nullptr)
        top = top->m_Father;
    return top;
}

bool Transform::IsChildOf(const Transform* other) const
{
    for (const Transform* t = this; t != nullptr; t = t->m_Father)
    {
        if (t == other)
            return true;
    }
    return false;
}

uint32_t Transform::GetDepth() const
{
    uint32_t depth = 0;
    for (const Transform* t = m_Father; t != nullptr; t = t->m_Father)
        depth++;
    return depth;
}

TessalyScene* Transform::GetSceneOfRoot() const
{
    if (m_SceneRootLink.previousNext != nullptr)
        return m_Scene;
    const Transform* top = this;
    while (top->m_Father != nullptr)
        top = top->m_Father;
    return top->m_Scene;
}

EngineString Transform::GetPathRelativeTo(const Transform* stop) const
{
    EngineString path;
    for (const Transform* t = this; t != nullptr && t != stop; t = t->m_Father)
    {
        if (t == this)
            path = t->GetName();
        else
        {
            EngineString prefix(t->GetName());
            prefix += "/";
            prefix += path;
            path = prefix;
        }
    }
    return path;
}

void Transform::ReplaceWith(Transform& oldTransform, Transform& newTransform, bool copyLocalValues)
{
    oldTransform.EnsureTree();
    newTransform.EnsureTree();
    const Vector3f position = oldTransform.GetLocalPosition();
    const Quaternionf rotation = oldTransform.GetLocalRotation();
    const Vector3f scale = oldTransform.GetLocalScale();
    oldTransform.DissolveTree();

    TransformSceneService* scenes = GetTransformSceneService();
    TessalyScene* oldScene = oldTransform.m_SceneRootLink.previousNext != nullptr ? oldTransform.m_Scene : nullptr;
    if (oldScene != nullptr &&
        !(newTransform.m_SceneRootLink.previousNext != nullptr && newTransform.m_Scene == oldScene))
    {
        RemoveSceneRoot(newTransform);
        if (scenes != nullptr)
            scenes->AddSceneRoot(*oldScene, newTransform);
    }

    if (Transform* father = oldTransform.m_Father)
    {
        oldTransform.m_Father = nullptr;
        dynamic_array<Transform*>& siblings = father->m_Children;
        bool replaced = false;
        if (newTransform.m_Father == nullptr)
        {
            for (size_t i = 0; i < siblings.size(); i++)
            {
                if (siblings[i] == &oldTransform)
                {
                    siblings[i] = &newTransform;
                    newTransform.m_Father = father;
                    RemoveSceneRoot(newTransform);
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            RemoveFirst(siblings, &oldTransform);
    }

    for (size_t i = 0; i < oldTransform.m_Children.size(); i++)
    {
        Transform* child = oldTransform.m_Children[i];
        bool already = false;
        for (size_t j = 0; j < newTransform.m_Children.size(); j++)
            already = already || newTransform.m_Children[j] == child;
        if (already || child == &newTransform)
            continue;
        child->m_Father = &newTransform;
        newTransform.m_Children.push_back(child);
    }
    oldTransform.m_Children.release();

    newTransform.BuildTreeForHierarchy();
    if (!copyLocalValues)
        return;
    newTransform.SetLocalPositionNoNotify(position);
    newTransform.SetLocalRotationNoNotify(rotation);
    newTransform.SetLocalScaleNoNotify(scale);
    if (newTransform.GetTypeRecord() == UI::RectTransform::GetStaticTypeRecord())
        static_cast<UI::RectTransform&>(newTransform).SetAnchoredPositionRaw(Vector2f(position.x, position.y));
}
