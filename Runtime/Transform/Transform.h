#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Transform/TransformTree.h"

class TessalyScene;

// Options of Transform::SetParent.
enum TransformSetParentOptions : uint32_t
{
    kWorldPositionStays = 0x1,
    kLocalPositionStays = 0x2,
    kSetParentLinksOnly = 0x8,
};

// The position, rotation and scale of a game object relative to its father, its place in the
// hierarchy, and every world-space answer about it. The Transform objects keep the links (m_Father,
// the ordered m_Children); the numbers live in the hierarchy's TransformTree, one tree per root.
// World values are composed on demand by walking parent indices. Main thread only, no locks.
class Transform : public Tessaly::Component
{
    TESSALY_DECLARE_OBJECT_CLASS(Transform)

public:
    static constexpr int32_t kClassID = 4;
    static constexpr uint32_t kNoNode = 0xFFFFFFFFu;

    Transform(MemLabel label, ObjectCreationMode creationMode);
    ~Transform() override;

    void CleanupBeforeDestroy() override;
    void WillBeDestroyedWithOthers() override { m_GoesWithOthers = true; }
    void OnRemovedFromGameObject() override;
    void AwakeAfterLoad(AwakeMode awakeMode) override;
    void CheckConsistency() override;
    void ResetToDefaults() override;
    void TransferWrite(WriteTransfer& transfer) override;
    void TransferRead(ReadTransfer& transfer) override;
    void TransferRemapPPtrs(PPtrRemapVisitor& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void TransferReadSwapped(ReadSwappedTransfer& transfer) override;
    void TransferSafeRead(SafeReadTransfer& transfer) override;
    int32_t GetSupportedMessageMask() const override;
    void SupportedMessagesChanged(int32_t mask) override;

    // Local values.
    Vector3f GetLocalPosition() const;
    Quaternionf GetLocalRotation() const;
    Vector3f GetLocalScale() const;
    void SetLocalPosition(const Vector3f& position);
    void SetLocalRotation(const Quaternionf& rotation);
    void SetLocalScale(const Vector3f& scale);
    void SetLocalPositionRotationScale(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale);

    // World values.
    Vector3f GetPosition() const;
    Quaternionf GetRotation() const;
    void GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const;
    Vector3f GetWorldScaleLossy() const;
    Matrix3x3f GetWorldRotationAndScale() const;
    Matrix4x4f GetLocalToWorldMatrix() const;
    Matrix4x4f GetWorldToLocalMatrix() const;
    Matrix4x4f GetLocalToWorldMatrixNoScale() const;
    Matrix4x4f GetWorldToLocalMatrixNoScale() const;
    uint32_t GetWorldScaleKind() const;
    Vector3f TransformPoint(const Vector3f& point) const;
    Vector3f InverseTransformPoint(const Vector3f& point) const;
    Vector3f TransformDirection(const Vector3f& direction) const;
    Vector3f InverseTransformDirection(const Vector3f& direction) const;

    // World setters.
    void SetPosition(const Vector3f& position);
    void SetRotation(const Quaternionf& rotation);
    void SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation);
    void RotateAroundInternal(const Vector3f& axis, float angleRadians);
    void SetPositionAndRotationSilently(const Vector3f& position, const Quaternionf& rotation);
    void SetPositionSilently(const Vector3f& position);
    void SetRotationSilently(const Quaternionf& rotation);
    // Sets world position, rotation and rotation-scale matrix, marking without messages; true on a change.
    bool SetWorldPose(const Vector3f& position, const Quaternionf& rotation, const Matrix3x3f& rotationScale);

    // Deferred local setters (marks and pending flags only) and their flush.
    void SetLocalPositionNoNotify(const Vector3f& position);
    void SetLocalRotationNoNotify(const Quaternionf& rotation);
    void SetLocalScaleNoNotify(const Vector3f& scale);
    void SendPendingChanges();

    // Change marks and messages.
    void MarkChangedAndQueue(uint32_t flags);
    void SendChangeMessages(uint32_t flags);
    void SendMessageToHierarchy(const MessageDef& message, MessageData* data);
    bool GetHasChanged() const;
    void SetHasChanged(bool changed);
    static uint32_t GetOwnSystemMask();
    TransformAccess GetTransformAccess() const { return TransformAccess{m_Tree, m_NodeIndex}; }

    // Tree maintenance.
    void EnsureTree();
    void BuildTreeForHierarchy();
    void DissolveTree();
    void SetTreeCapacity(uint32_t capacity);
    void ReserveTreeNodes(uint32_t count);
    uint32_t GetLastDescendantIndex() const;
    uint32_t CountHierarchyNodes() const;

    // Hierarchy changes and lookups.
    bool SetParent(Transform* parent, uint32_t options);
    void SetSiblingIndex(int index, bool notify);
    void RemoveFromParent(bool releaseNodes);
    Transform* GetRoot();
    bool IsChildOf(const Transform* other) const;
    uint32_t GetDepth() const;
    TessalyScene* GetSceneOfRoot() const;
    Transform* Find(const char* path, bool activeOnly);
    EngineString GetPathRelativeTo(const Transform* stop) const;

    // Links.
    Transform* GetParent() const { return m_Father; }
    size_t GetChildrenCount() const { return m_Children.size(); }
    Transform& GetChild(size_t index) const { return *m_Children[index]; }
    const dynamic_array<Transform*>& GetChildren() const { return m_Children; }
    // Raw link edits for loaders and cloning; the tree is not touched.
    dynamic_array<Transform*>& GetChildrenInternal() { return m_Children; }
    void SetParentInternal(Transform* father) { m_Father = father; }

    TransformTree* GetTree() const { return m_Tree; }
    uint32_t GetNodeIndex() const { return m_NodeIndex; }
    void SetTreeAndNode(TransformTree* tree, uint32_t node)
    {
        m_Tree = tree;
        m_NodeIndex = node;
    }
    // The serialized copies, authoritative while there is no tree.
    const Quaternionf& GetSerializedRotation() const { return m_LocalRotation; }
    const Vector3f& GetSerializedPosition() const { return m_LocalPosition; }
    const Vector3f& GetSerializedScale() const { return m_LocalScale; }
    void SetSerializedValues(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale);

    // The scene-root list link (see TransformSceneService.h).
    struct SceneRootLink
    {
        SceneRootLink* next = nullptr;
        SceneRootLink** previousNext = nullptr;
        Transform* owner = nullptr;
    };
    SceneRootLink& GetSceneRootLink() { return m_SceneRootLink; }
    TessalyScene* GetScene() const { return m_Scene; }
    void SetScene(TessalyScene* scene) { m_Scene = scene; }

    // Hands the old transform's place in the hierarchy to the new one (merging a game object's transforms).
    static void ReplaceWith(Transform& oldTransform, Transform& newTransform, bool copyLocalValues);

    // Serialized: "m_LocalRotation", "m_LocalPosition", "m_LocalScale", then "m_Children" and
    // "m_Father" unless the transfer skips hierarchy links (option 0x4000).
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

protected:
    // The slot is authoritative; the copies are refreshed before a write.
    void RefreshSerializedCopies();
    TransformTRS& Slot() const { return m_Tree->localTRS[m_NodeIndex]; }
    void NotifySetter(uint32_t marks, uint32_t flags);

private:
    static void StaticInitialize();
    static void StaticCleanup();
    void AddToSceneAfterChange(Transform* oldFather);
    void UnlinkGoingWithOthers();
    void DetachSurvivorsBelow();

    TransformTree* m_Tree = nullptr;
    uint32_t m_NodeIndex = kNoNode;
    Quaternionf m_LocalRotation;
    Vector3f m_LocalPosition;
    Vector3f m_LocalScale;
    dynamic_array<Transform*> m_Children;
    Transform* m_Father = nullptr;
    SceneRootLink m_SceneRootLink;
    TessalyScene* m_Scene = nullptr;
    // Set when the game object's teardown starts: the teardown unlinks the subtree as a whole.
    bool m_GoesWithGameObject = false;
    // Set when an unload destroys this transform with others: the links among those that go are left
    // as they are, only those to survivors are mended.
    bool m_GoesWithOthers = false;
    bool m_SurvivorsDetached = false;
};

// The native side of finding a game object by a path, from the active game objects.
Transform* FindActiveTransformByPath(const char* path);
