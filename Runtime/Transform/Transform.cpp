#include "Runtime/Transform/Transform.h"

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Transform/TransformChangeDispatch.h"
#include "Runtime/Transform/TransformMath.h"
#include "Runtime/Transform/TransformSceneService.h"

using namespace transformmath;

namespace transformdetail
{
void Queue(TransformTree& tree)
{
    if (TransformChangeDispatch* dispatch = TransformChangeDispatch::Get())
        dispatch->QueueHierarchy(tree);
}

bool SameVector(const Vector3f& a, const Vector3f& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool SameRotation(const Quaternionf& a, const Quaternionf& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

bool ListsChild(const Transform& father, const Transform& child)
{
    for (size_t i = 0; i < father.GetChildrenCount(); i++)
    {
        if (&father.GetChild(i) == &child)
            return true;
    }
    return false;
}

bool HandlesTransformChanged(const Transform& transform)
{
    GameObject* gameObject = transform.GetGameObjectPtr();
    return gameObject != nullptr && gameObject->WillHandleMessage(kOnTransformChanged);
}
} // namespace transformdetail

Transform::Transform(MemLabel label, ObjectCreationMode creationMode)
    : Tessaly::Component(label, creationMode), m_LocalRotation(Quaternionf::Identity()),
      m_LocalPosition(0.0f, 0.0f, 0.0f), m_LocalScale(1.0f, 1.0f, 1.0f), m_Children(label)
{
    m_SceneRootLink.owner = this;
}

Transform::~Transform()
{
    m_Children.release();
}

void Transform::ResetToDefaults()
{
    m_LocalRotation = Quaternionf::Identity();
    m_LocalPosition = Vector3f(0.0f, 0.0f, 0.0f);
    m_LocalScale = Vector3f(1.0f, 1.0f, 1.0f);
}

void Transform::SetSerializedValues(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale)
{
    m_LocalPosition = position;
    m_LocalRotation = rotation;
    m_LocalScale = scale;
}

void Transform::RefreshSerializedCopies()
{
    if (m_Tree == nullptr)
        return;
    const TransformTRS& trs = Slot();
    m_LocalPosition = trs.position;
    m_LocalRotation = trs.rotation;
    m_LocalScale = trs.scale;
}

void Transform::OnRemovedFromGameObject()
{
    const GameObject* gameObject = GetGameObjectPtr();
    m_GoesWithGameObject = gameObject != nullptr && gameObject->IsBeingDestroyed();
}

void Transform::CleanupBeforeDestroy()
{
    // A transform destroyed on its own, as an unload destroys objects one by one in any order, unlinks
    // itself both ways, so that no survivor keeps a link to it: the father keeps no child slot or tree
    // node of it, and the children become roots with trees of their own. A game object's teardown
    // has detached its subtree's top already (the father pointer stays, so the scene-root list is
    // skipped below) and the rest of the subtree goes with it. An unload that destroys many transforms
    // one by one mends only the links to survivors (UnlinkGoingWithOthers).
    if (m_GoesWithOthers && !m_GoesWithGameObject)
        UnlinkGoingWithOthers();
    else if (!m_GoesWithGameObject)
    {
        if (m_Father != nullptr && transformdetail::ListsChild(*m_Father, *this))
            RemoveFromParent(true);
        for (size_t i = 0; i < m_Children.size(); i++)
        {
            Transform* child = m_Children[i];
            if (child == nullptr || child->m_Father != this)
                continue;
            child->m_Father = nullptr;
            child->BuildTreeForHierarchy();
        }
        m_Children.clear();
    }
    if (m_Father == nullptr)
        RemoveSceneRoot(*this);
    if (m_Tree != nullptr && m_NodeIndex == 0)
        TransformTree::Destroy(m_Tree);
    m_Tree = nullptr;
}

int32_t Transform::GetSupportedMessageMask() const
{
    return transformdetail::HandlesTransformChanged(*this) ? 8 : 0;
}

void Transform::SupportedMessagesChanged(int32_t mask)
{
    if (m_Tree != nullptr)
        m_Tree->SetMessageBit(m_NodeIndex, (mask & 8) != 0);
}

void Transform::AwakeAfterLoad(AwakeMode awakeMode)
{
    Tessaly::Component::AwakeAfterLoad(awakeMode);
    if (m_Tree == nullptr)
        BuildTreeForHierarchy();
    if (m_Tree == nullptr)
        return;
    if (awakeMode == kDidLoadFromCode)
    {
        TransformTRS& trs = Slot();
        trs.position = m_LocalPosition;
        trs.positionW = 0.0f;
        trs.rotation = m_LocalRotation;
        trs.scale = m_LocalScale;
        trs.scaleW = 0.0f;
        m_Tree->scaleKinds[m_NodeIndex] = ComputeScaleKind(m_LocalScale);
        m_Tree->MarkSubtree(static_cast<int32_t>(m_NodeIndex),
                            m_Tree->positionInterest | m_Tree->rotationInterest | m_Tree->scaleInterest);
        TransformTree::SendTransformChangedMessages(*m_Tree, static_cast<int32_t>(m_NodeIndex), 0x8B);
        transformdetail::Queue(*m_Tree);
    }
    if (m_SceneRootLink.previousNext != nullptr || m_Father != nullptr)
        return;
    TransformSceneService* scenes = GetTransformSceneService();
    if (scenes == nullptr)
        return;
    TessalyScene* scene = scenes->GetLoadingScene();
    if (scene == nullptr)
        scene = scenes->GetSceneForNewRoots();
    if (scene != nullptr && !IsPersistent())
        scenes->AddSceneRoot(*scene, *this);
}

// Local values.

Vector3f Transform::GetLocalPosition() const
{
    return m_Tree != nullptr ? Slot().position : m_LocalPosition;
}

Quaternionf Transform::GetLocalRotation() const
{
    return m_Tree != nullptr ? Slot().rotation : m_LocalRotation;
}

Vector3f Transform::GetLocalScale() const
{
    return m_Tree != nullptr ? Slot().scale : m_LocalScale;
}

void Transform::NotifySetter(uint32_t marks, uint32_t flags)
{
    m_Tree->MarkSubtree(static_cast<int32_t>(m_NodeIndex), marks);
    TransformTree::SendTransformChangedMessages(*m_Tree, static_cast<int32_t>(m_NodeIndex), flags);
    transformdetail::Queue(*m_Tree);
}

void Transform::SetLocalPosition(const Vector3f& position)
{
    EnsureTree();
    TransformTRS& trs = Slot();
    const Vector3f old = trs.position;
    trs.position = position;
    trs.positionW = 0.0f;
    if (transformdetail::SameVector(old, position))
        return;
    NotifySetter(m_Tree->positionInterest, kPositionChanged);
}

void Transform::SetLocalRotation(const Quaternionf& rotation)
{
    EnsureTree();
    TransformTRS& trs = Slot();
    const Quaternionf old = trs.rotation;
    trs.rotation = NormalizeOrIdentity(rotation);
    if (transformdetail::SameRotation(old, trs.rotation))
        return;
    NotifySetter(m_Tree->positionInterest | m_Tree->rotationInterest, kRotationChanged);
}

void Transform::SetLocalScale(const Vector3f& scale)
{
    EnsureTree();
    TransformTRS& trs = Slot();
    const Vector3f old = trs.scale;
    trs.scale = scale;
    trs.scaleW = 0.0f;
    if (transformdetail::SameVector(old, scale))
        return;
    m_Tree->scaleKinds[m_NodeIndex] = ComputeScaleKind(scale);
    NotifySetter(m_Tree->positionInterest | m_Tree->rotationInterest | m_Tree->scaleInterest,
                 kPositionChanged | kRotationChanged | kScaleChanged);
}

void Transform::SetLocalPositionRotationScale(const Vector3f& position, const Quaternionf& rotation,
                                              const Vector3f& scale)
{
    EnsureTree();
    TransformTRS& trs = Slot();
    const TransformTRS old = trs;
    trs.position = position;
    trs.positionW = 0.0f;
    trs.rotation = NormalizeOrIdentity(rotation);
    trs.scale = scale;
    trs.scaleW = 0.0f;
    const bool positionChanged = !transformdetail::SameVector(old.position, trs.position);
    const bool rotationChanged = !transformdetail::SameRotation(old.rotation, trs.rotation);
    const bool scaleChanged = !transformdetail::SameVector(old.scale, trs.scale);
    const int32_t node = static_cast<int32_t>(m_NodeIndex);
    if (positionChanged || rotationChanged)
        m_Tree->MarkSubtree(node, m_Tree->positionInterest | (rotationChanged ? m_Tree->rotationInterest : 0));
    if (scaleChanged)
    {
        m_Tree->scaleKinds[m_NodeIndex] = ComputeScaleKind(scale);
        m_Tree->MarkSubtree(node, m_Tree->positionInterest | m_Tree->rotationInterest | m_Tree->scaleInterest);
    }
    if (!positionChanged && !rotationChanged && !scaleChanged)
        return;
    TransformTree::SendTransformChangedMessages(*m_Tree, node, scaleChanged ? 0x0B : 0x03);
    transformdetail::Queue(*m_Tree);
}

// World values.

Vector3f Transform::GetPosition() const
{
    if (m_Tree == nullptr)
        return m_LocalPosition;
    const TransformTree& tree = *m_Tree;
    Vector3f p = tree.localTRS[m_NodeIndex].position;
    for (int32_t a = tree.parentIndices[m_NodeIndex]; a != -1; a = tree.parentIndices[a])
    {
        const TransformTRS& trs = tree.localTRS[a];
        p = trs.position + Rotate(trs.rotation, Scale(trs.scale, p));
    }
    return p;
}

Quaternionf Transform::GetRotation() const
{
    if (m_Tree == nullptr)
        return m_LocalRotation;
    const TransformTree& tree = *m_Tree;
    Quaternionf q = tree.localTRS[m_NodeIndex].rotation;
    for (int32_t a = tree.parentIndices[m_NodeIndex]; a != -1; a = tree.parentIndices[a])
        q = tree.localTRS[a].rotation * Mirror(q, tree.localTRS[a].scale);
    return q;
}

void Transform::GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const
{
    if (m_Tree == nullptr)
    {
        position = m_LocalPosition;
        rotation = m_LocalRotation;
        return;
    }
    const TransformTree& tree = *m_Tree;
    Vector3f p = tree.localTRS[m_NodeIndex].position;
    Quaternionf q = tree.localTRS[m_NodeIndex].rotation;
    for (int32_t a = tree.parentIndices[m_NodeIndex]; a != -1; a = tree.parentIndices[a])
    {
        const TransformTRS& trs = tree.localTRS[a];
        p = trs.position + Rotate(trs.rotation, Scale(trs.scale, p));
        q = trs.rotation * Mirror(q, trs.scale);
    }
    position = p;
    rotation = q;
}

namespace transformdetail
{
Matrix3x3f WorldRotationScaleMatrix(const TransformTree& tree, uint32_t node)
{
    Matrix3x3f m = RotationScale(tree.localTRS[node]);
    for (int32_t a = tree.parentIndices[node]; a != -1; a = tree.parentIndices[a])
        m = Multiply(RotationScale(tree.localTRS[a]), m);
    return m;
}
} // namespace transformdetail

Matrix3x3f Transform::GetWorldRotationAndScale() const
{
    if (m_Tree == nullptr)
    {
        Matrix3x3f m;
        m.MakeIdentity();
        m.Get(0, 0) = m_LocalScale.x;
        m.Get(1, 1) = m_LocalScale.y;
        m.Get(2, 2) = m_LocalScale.z;
        return m;
    }
    return Multiply(Transposed(RotationMatrix(GetRotation())),
                    transformdetail::WorldRotationScaleMatrix(*m_Tree, m_NodeIndex));
}

Vector3f Transform::GetWorldScaleLossy() const
{
    const Matrix3x3f m = GetWorldRotationAndScale();
    return Vector3f(m.Get(0, 0), m.Get(1, 1), m.Get(2, 2));
}

namespace transformdetail
{
Matrix4x4f FromRotationScaleTranslation(const Matrix3x3f& m, const Vector3f& t)
{
    Matrix4x4f out;
    for (int column = 0; column < 3; column++)
    {
        for (int row = 0; row < 3; row++)
            out.Get(row, column) = m.Get(row, column);
        out.Get(3, column) = 0.0f;
    }
    out.Get(0, 3) = t.x;
    out.Get(1, 3) = t.y;
    out.Get(2, 3) = t.z;
    out.Get(3, 3) = 1.0f;
    return out;
}
} // namespace transformdetail

Matrix4x4f Transform::GetLocalToWorldMatrix() const
{
    if (m_Tree == nullptr)
    {
        Matrix4x4f m;
        m.MakeTRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
        return m;
    }
    return m_Tree->ComputeLocalToWorldMatrix(static_cast<int32_t>(m_NodeIndex));
}

Matrix4x4f Transform::GetWorldToLocalMatrix() const
{
    Matrix3x3f m;
    m.MakeIdentity();
    Vector3f t(0.0f, 0.0f, 0.0f);
    // W := inv_node · inv_parent · …: the per-level inverses, so tiny scales never divide.
    auto apply = [&m, &t](const TransformTRS& trs)
    {
        Matrix3x3f inverse = Transposed(RotationMatrix(trs.rotation));
        const Vector3f reciprocal = SafeReciprocal(trs.scale);
        for (int column = 0; column < 3; column++)
        {
            inverse.Get(0, column) *= reciprocal.x;
            inverse.Get(1, column) *= reciprocal.y;
            inverse.Get(2, column) *= reciprocal.z;
        }
        const Vector3f levelTranslation = -(inverse * trs.position);
        // [m | t] · [inverse | levelTranslation]
        t = m * levelTranslation + t;
        m = Multiply(m, inverse);
    };
    if (m_Tree == nullptr)
    {
        TransformTRS trs{m_LocalPosition, 0.0f, m_LocalRotation, m_LocalScale, 0.0f};
        apply(trs);
        return transformdetail::FromRotationScaleTranslation(m, t);
    }
    for (int32_t a = static_cast<int32_t>(m_NodeIndex); a != -1; a = m_Tree->parentIndices[a])
        apply(m_Tree->localTRS[a]);
    return transformdetail::FromRotationScaleTranslation(m, t);
}

Matrix4x4f Transform::GetLocalToWorldMatrixNoScale() const
{
    Vector3f p;
    Quaternionf q;
    GetPositionAndRotation(p, q);
    return transformdetail::FromRotationScaleTranslation(RotationMatrix(q), p);
}

Matrix4x4f Transform::GetWorldToLocalMatrixNoScale() const
{
    Vector3f p;
    Quaternionf q;
    GetPositionAndRotation(p, q);
    const Matrix3x3f inverse = Transposed(RotationMatrix(q));
    return transformdetail::FromRotationScaleTranslation(inverse, -(inverse * p));
}

uint32_t Transform::GetWorldScaleKind() const
{
    if (m_Tree == nullptr)
        return ComputeScaleKind(m_LocalScale);
    uint32_t kind = m_Tree->scaleKinds[m_NodeIndex];
    for (int32_t a = m_Tree->parentIndices[m_NodeIndex]; a != -1; a = m_Tree->parentIndices[a])
    {
        const uint32_t level = m_Tree->scaleKinds[a];
        kind = ((kind ^ level) & 4u) | ((kind | level) & 3u);
    }
    if ((kind & 2u) != 0)
        kind &= ~1u;
    return kind;
}

Vector3f Transform::TransformPoint(const Vector3f& point) const
{
    if (m_Tree == nullptr)
        return m_LocalPosition + Rotate(m_LocalRotation, Scale(m_LocalScale, point));
    Vector3f p = point;
    for (int32_t a = static_cast<int32_t>(m_NodeIndex); a != -1; a = m_Tree->parentIndices[a])
    {
        const TransformTRS& trs = m_Tree->localTRS[a];
        p = trs.position + Rotate(trs.rotation, Scale(trs.scale, p));
    }
    return p;
}

namespace transformdetail
{
// From the root down to the node: p := (1/S') ∘ (Rᵀ · (p − T)).
Vector3f InverseTransformPointThrough(const TransformTree& tree, int32_t node, const Vector3f& point)
{
    Vector3f p = point;
    const PathFromRoot path(tree, node);
    for (size_t i = 0; i < path.Size(); i++)
    {
        const TransformTRS& trs = tree.localTRS[path[i]];
        p = Scale(SafeReciprocal(trs.scale), Rotate(Conjugate(trs.rotation), p - trs.position));
    }
    return p;
}

// From the root down to the node: q := mirror_x(conj(q_x) ⊗ q).
Quaternionf InverseRotationThrough(const TransformTree& tree, int32_t node, const Quaternionf& rotation)
{
    Quaternionf q = rotation;
    const PathFromRoot path(tree, node);
    for (size_t i = 0; i < path.Size(); i++)
    {
        const TransformTRS& trs = tree.localTRS[path[i]];
        q = Mirror(Conjugate(trs.rotation) * q, trs.scale);
    }
    return q;
}
} // namespace transformdetail

Vector3f Transform::InverseTransformPoint(const Vector3f& point) const
{
    if (m_Tree == nullptr)
        return Scale(SafeReciprocal(m_LocalScale), Rotate(Conjugate(m_LocalRotation), point - m_LocalPosition));
    return transformdetail::InverseTransformPointThrough(*m_Tree, static_cast<int32_t>(m_NodeIndex), point);
}

Vector3f Transform::TransformDirection(const Vector3f& direction) const
{
    if (m_Tree == nullptr)
        return Rotate(m_LocalRotation, direction);
    Vector3f d = Rotate(m_Tree->localTRS[m_NodeIndex].rotation, direction);
    for (int32_t a = m_Tree->parentIndices[m_NodeIndex]; a != -1; a = m_Tree->parentIndices[a])
    {
        const TransformTRS& trs = m_Tree->localTRS[a];
        d = Rotate(trs.rotation, NegateWhereNegative(d, trs.scale));
    }
    return d;
}

Vector3f Transform::InverseTransformDirection(const Vector3f& direction) const
{
    if (m_Tree == nullptr)
        return Rotate(Conjugate(m_LocalRotation), direction);
    Vector3f d = direction;
    const int32_t parent = m_Tree->parentIndices[m_NodeIndex];
    if (parent != -1)
    {
        const PathFromRoot path(*m_Tree, parent);
        for (size_t i = 0; i < path.Size(); i++)
        {
            const TransformTRS& trs = m_Tree->localTRS[path[i]];
            d = NegateWhereNegative(Rotate(Conjugate(trs.rotation), d), trs.scale);
        }
    }
    return Rotate(Conjugate(m_Tree->localTRS[m_NodeIndex].rotation), d);
}

// World setters.

void Transform::SetPositionAndRotationSilently(const Vector3f& position, const Quaternionf& rotation)
{
    EnsureTree();
    TransformTRS& trs = Slot();
    const int32_t parent = m_Tree->parentIndices[m_NodeIndex];
    const Vector3f local =
        parent == -1 ? position : transformdetail::InverseTransformPointThrough(*m_Tree, parent, position);
    const Quaternionf localRotation = NormalizeOrIdentity(
        parent == -1 ? rotation : transformdetail::InverseRotationThrough(*m_Tree, parent, rotation));
    const bool positionChanged = !transformdetail::SameVector(trs.position, local);
    const bool rotationChanged = !transformdetail::SameRotation(trs.rotation, localRotation);
    trs.position = local;
    trs.positionW = 0.0f;
    trs.rotation = localRotation;
    if (positionChanged || rotationChanged)
        m_Tree->MarkSubtree(static_cast<int32_t>(m_NodeIndex),
                            m_Tree->positionInterest | (rotationChanged ? m_Tree->rotationInterest : 0));
}

void Transform::SetPositionSilently(const Vector3f& position)
{
    EnsureTree();
    TransformTRS& trs = Slot();
    const int32_t parent = m_Tree->parentIndices[m_NodeIndex];
    const Vector3f local =
        parent == -1 ? position : transformdetail::InverseTransformPointThrough(*m_Tree, parent, position);
    const bool changed = !transformdetail::SameVector(trs.position, local);
    trs.position = local;
    trs.positionW = 0.0f;
    if (changed)
        m_Tree->MarkSubtree(static_cast<int32_t>(m_NodeIndex), m_Tree->positionInterest);
}

void Transform::SetRotationSilently(const Quaternionf& rotation)
{
    EnsureTree();
    TransformTRS& trs = Slot();
    const int32_t parent = m_Tree->parentIndices[m_NodeIndex];
    const Quaternionf local = NormalizeOrIdentity(
        parent == -1 ? rotation : transformdetail::InverseRotationThrough(*m_Tree, parent, rotation));
    const bool changed = !transformdetail::SameRotation(trs.rotation, local);
    trs.rotation = local;
    if (changed)
        m_Tree->MarkSubtree(static_cast<int32_t>(m_NodeIndex), m_Tree->positionInterest | m_Tree->rotationInterest);
}

void Transform::SetPosition(const Vector3f& position)
{
    EnsureTree();
    const Vector3f old = Slot().position;
    SetPositionSilently(position);
    if (transformdetail::SameVector(old, Slot().position))
        return;
    TransformTree::SendTransformChangedMessages(*m_Tree, static_cast<int32_t>(m_NodeIndex), kPositionChanged);
    transformdetail::Queue(*m_Tree);
}

void Transform::SetRotation(const Quaternionf& rotation)
{
    EnsureTree();
    const Quaternionf old = Slot().rotation;
    SetRotationSilently(rotation);
    if (transformdetail::SameRotation(old, Slot().rotation))
        return;
    TransformTree::SendTransformChangedMessages(*m_Tree, static_cast<int32_t>(m_NodeIndex), kRotationChanged);
    transformdetail::Queue(*m_Tree);
}

void Transform::SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation)
{
    EnsureTree();
    const TransformTRS old = Slot();
    SetPositionAndRotationSilently(position, rotation);
    if (transformdetail::SameVector(old.position, Slot().position) &&
        transformdetail::SameRotation(old.rotation, Slot().rotation))
        return;
    TransformTree::SendTransformChangedMessages(*m_Tree, static_cast<int32_t>(m_NodeIndex),
                                                kPositionChanged | kRotationChanged);
    transformdetail::Queue(*m_Tree);
}

void Transform::RotateAroundInternal(const Vector3f& axis, float angleRadians)
{
    const float lengthSquared = SqrMagnitude(axis);
    const Vector3f unit = lengthSquared > 1e-30f ? axis / std::sqrt(lengthSquared) : Vector3f(0.0f, 0.0f, 0.0f);
    const Vector3f v = unit * angleRadians;
    const float theta = Magnitude(v);
    Quaternionf delta = Quaternionf::Identity();
    if (theta != 0.0f)
    {
        const float s = std::sin(theta * 0.5f) / theta;
        delta = Quaternionf(v.x * s, v.y * s, v.z * s, std::cos(theta * 0.5f));
    }
    SetRotation(delta * GetRotation());
}

bool Transform::SetWorldPose(const Vector3f& position, const Quaternionf& rotation, const Matrix3x3f& rotationScale)
{
    EnsureTree();
    TransformTree& tree = *m_Tree;
    const int32_t node = static_cast<int32_t>(m_NodeIndex);
    const int32_t parent = tree.parentIndices[node];
    Vector3f p = position;
    Quaternionf q = rotation;
    if (parent != -1)
    {
        p = transformdetail::InverseTransformPointThrough(tree, parent, position);
        q = transformdetail::InverseRotationThrough(tree, parent, rotation);
    }
    TransformTRS& trs = tree.localTRS[node];
    const Quaternionf storedRotation = NormalizeOrIdentity(q);
    const bool positionChanged = !transformdetail::SameVector(trs.position, p);
    const bool rotationChanged = !transformdetail::SameRotation(trs.rotation, storedRotation);
    trs.position = p;
    trs.positionW = 0.0f;
    trs.rotation = storedRotation;
    if (positionChanged || rotationChanged)
        tree.MarkSubtree(node, tree.positionInterest | (rotationChanged ? tree.rotationInterest : 0));

    // The world rotation-scale R(Q)·S brought into the parent's space, then unrotated by the new local rotation.
    Matrix3x3f m = Multiply(RotationMatrix(rotation), rotationScale);
    if (parent != -1)
    {
        const PathFromRoot path(tree, parent);
        for (size_t i = 0; i < path.Size(); i++)
        {
            const TransformTRS& level = tree.localTRS[path[i]];
            m = Multiply(Transposed(RotationMatrix(level.rotation)), m);
            const Vector3f reciprocal = SafeReciprocal(level.scale);
            for (int column = 0; column < 3; column++)
            {
                m.Get(0, column) *= reciprocal.x;
                m.Get(1, column) *= reciprocal.y;
                m.Get(2, column) *= reciprocal.z;
            }
        }
    }
    m = Multiply(Transposed(RotationMatrix(storedRotation)), m);
    const Vector3f scale(m.Get(0, 0), m.Get(1, 1), m.Get(2, 2));
    const bool scaleChanged = !transformdetail::SameVector(trs.scale, scale);
    if (scaleChanged)
    {
        trs.scale = scale;
        trs.scaleW = 0.0f;
        tree.scaleKinds[node] = ComputeScaleKind(scale);
        tree.MarkSubtree(node, tree.positionInterest | tree.rotationInterest | tree.scaleInterest);
    }
    return positionChanged || rotationChanged || scaleChanged;
}

// Deferred setters.

void Transform::SetLocalPositionNoNotify(const Vector3f& position)
{
    EnsureTree();
    TransformTRS& trs = Slot();
    const bool changed = !transformdetail::SameVector(trs.position, position);
    trs.position = position;
    trs.positionW = 0.0f;
    if (!changed)
        return;
    m_Tree->MarkSubtree(static_cast<int32_t>(m_NodeIndex), m_Tree->positionInterest);
    m_Tree->pendingFlags[m_NodeIndex] |= kPositionChanged;
}

void Transform::SetLocalRotationNoNotify(const Quaternionf& rotation)
{
    EnsureTree();
    TransformTRS& trs = Slot();
    const Quaternionf normalized = NormalizeOrIdentity(rotation);
    const bool changed = !transformdetail::SameRotation(trs.rotation, normalized);
    trs.rotation = normalized;
    if (!changed)
        return;
    m_Tree->MarkSubtree(static_cast<int32_t>(m_NodeIndex), m_Tree->positionInterest | m_Tree->rotationInterest);
    m_Tree->pendingFlags[m_NodeIndex] |= kRotationChanged;
}

void Transform::SetLocalScaleNoNotify(const Vector3f& scale)
{
    EnsureTree();
    TransformTRS& trs = Slot();
    const bool changed = !transformdetail::SameVector(trs.scale, scale);
    trs.scale = scale;
    trs.scaleW = 0.0f;
    if (!changed)
        return;
    m_Tree->scaleKinds[m_NodeIndex] = ComputeScaleKind(scale);
    m_Tree->MarkSubtree(static_cast<int32_t>(m_NodeIndex),
                        m_Tree->positionInterest | m_Tree->rotationInterest | m_Tree->scaleInterest);
    m_Tree->pendingFlags[m_NodeIndex] |= kScaleChanged;
}

void Transform::SendPendingChanges()
{
    if (m_Tree == nullptr)
        return;
    TransformTree& tree = *m_Tree;
    transformdetail::Queue(tree);
    const uint32_t count = tree.subtreeSizes[m_NodeIndex];
    int32_t slot = static_cast<int32_t>(m_NodeIndex);
    for (uint32_t covered = 0; covered < count && slot != -1;)
    {
        const uint32_t size = tree.subtreeSizes[slot];
        if (tree.pendingFlags[slot] == 0)
        {
            covered++;
            slot = tree.nextIndices[slot];
            continue;
        }
        const int32_t after = tree.nextIndices[tree.GetLastOfSubtree(slot)];
        TransformTree::SendTransformChangedMessages(tree, slot, tree.pendingFlags[slot]);
        covered += size;
        slot = after;
    }
}

// Marks and messages.

void Transform::MarkChangedAndQueue(uint32_t flags)
{
    if (m_Tree == nullptr)
        return;
    TransformTree::SendTransformChangedMessages(*m_Tree, static_cast<int32_t>(m_NodeIndex), flags);
    transformdetail::Queue(*m_Tree);
}

void Transform::SendChangeMessages(uint32_t flags)
{
    if (m_Tree != nullptr)
        TransformTree::SendTransformChangedMessages(*m_Tree, static_cast<int32_t>(m_NodeIndex), flags);
    if ((flags & kParentChanged) != 0)
    {
        // The game object fills its active cache when it is awakened, so the walk sees a known state.
        if (GameObject* gameObject = GetGameObjectPtr())
            gameObject->RunActivation(kNormalDeactivate);
        SendMessageToHierarchy(kOnTransformParentChanged, nullptr);
    }
    else if ((flags & kSiblingOrderChanged) != 0 && m_Father != nullptr)
        m_Father->SendMessageToGameObject(kOnTransformChildrenChanged, nullptr);
}

void Transform::SendMessageToHierarchy(const MessageDef& message, MessageData* data)
{
    if (m_Tree == nullptr)
    {
        SendMessageToGameObject(message, data);
        return;
    }
    TransformTree& tree = *m_Tree;
    const uint32_t count = tree.subtreeSizes[m_NodeIndex];
    int32_t slot = static_cast<int32_t>(m_NodeIndex);
    for (uint32_t i = 0; i < count && slot != -1; i++)
    {
        const int32_t next = tree.nextIndices[slot];
        tree.transforms[slot]->SendMessageToGameObject(message, data);
        slot = next;
    }
}

bool Transform::GetHasChanged() const
{
    return m_Tree != nullptr && (m_Tree->changedMasks[m_NodeIndex] & GetOwnSystemMask()) != 0;
}

void Transform::SetHasChanged(bool changed)
{
    if (m_Tree == nullptr)
        return;
    const uint32_t own = GetOwnSystemMask();
    if (changed)
    {
        m_Tree->changedMasks[m_NodeIndex] |= own;
        m_Tree->combinedChangedMask |= own;
    }
    else
        m_Tree->changedMasks[m_NodeIndex] &= ~own;
}

uint32_t Transform::GetOwnSystemMask()
{
    return GetTransformOwnSystemMask();
}
