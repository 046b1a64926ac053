#include <cmath>

#include "Runtime/BaseClasses/ComponentTransfer.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Transform/RectTransform.h"
#include "Runtime/Transform/Transform.h"

namespace transformtransferdetail
{
constexpr uint32_t kTransformValueMetaFlags = 0x200000;
constexpr uint32_t kChildrenMetaFlags = 0x41;
constexpr uint32_t kFatherMetaFlags = 0x1;

float FiniteOrZero(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}

template <class TransferFunction> void TransferChildren(TransferFunction& transfer, dynamic_array<Transform*>& children)
{
    if constexpr (std::is_same_v<TransferFunction, PPtrRemapVisitor>)
    {
        for (size_t i = 0; i < children.size(); i++)
            TransferObjectReference(transfer, children[i], "data", kChildrenMetaFlags);
    }
    else
    {
        dynamic_array<PPtr<Transform>> references(kMemTempAlloc);
        if constexpr (!kIsReadingTransfer<TransferFunction>)
        {
            references.resize(children.size(), true);
            for (size_t i = 0; i < children.size(); i++)
                references[i] = PPtr<Transform>(children[i]);
        }
        transfer.Transfer(references, "m_Children", kChildrenMetaFlags);
        if constexpr (kIsReadingTransfer<TransferFunction>)
        {
            // Children that fail to resolve stay as null entries for CheckConsistency to report.
            children.clear();
            if (!children.reserve(references.size()))
                return;
            for (size_t i = 0; i < references.size(); i++)
                children.push_back(
                    ResolveTransferredReference<Transform>(references[i].GetInstanceID(), transfer.GetFlags()));
        }
    }
}
} // namespace transformtransferdetail

template <class TransferFunction> void Transform::Transfer(TransferFunction& transfer)
{
    using namespace transformtransferdetail;
    Tessaly::Component::Transfer(transfer);
    if constexpr (std::is_same_v<TransferFunction, WriteTransfer>)
        RefreshSerializedCopies();
    transfer.Transfer(m_LocalRotation, "m_LocalRotation", kTransformValueMetaFlags);
    transfer.Transfer(m_LocalPosition, "m_LocalPosition", kTransformValueMetaFlags);
    transfer.Transfer(m_LocalScale, "m_LocalScale", kTransformValueMetaFlags);
    if ((transfer.GetFlags() & kTransferCopyingInMemory) != 0)
        return;
    TransferChildren(transfer, m_Children);
    TransferObjectReference(transfer, m_Father, "m_Father", kFatherMetaFlags);
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(Transform)

void Transform::CheckConsistency()
{
    using namespace transformtransferdetail;
    Tessaly::Component::CheckConsistency();
    m_LocalRotation = Quaternionf(FiniteOrZero(m_LocalRotation.x), FiniteOrZero(m_LocalRotation.y),
                                  FiniteOrZero(m_LocalRotation.z), FiniteOrZero(m_LocalRotation.w));
    m_LocalPosition =
        Vector3f(FiniteOrZero(m_LocalPosition.x), FiniteOrZero(m_LocalPosition.y), FiniteOrZero(m_LocalPosition.z));
    m_LocalScale = Vector3f(FiniteOrZero(m_LocalScale.x), FiniteOrZero(m_LocalScale.y), FiniteOrZero(m_LocalScale.z));
    const float length = Magnitude(m_LocalRotation);
    m_LocalRotation = length < 1e-5f ? Quaternionf::Identity() : m_LocalRotation * (1.0f / length);

    if (m_Father != nullptr)
    {
        bool listed = false;
        for (size_t i = 0; i < m_Father->m_Children.size() && !listed; i++)
            listed = m_Father->m_Children[i] == this;
        if (!listed)
            m_Father->m_Children.push_back(this);
    }

    for (size_t i = 0; i < m_Children.size();)
    {
        Transform* child = m_Children[i];
        bool remove = false;
        if (child == nullptr)
        {
            ErrorStringObject("CheckConsistency: Transform child can't be loaded", GetInstanceID());
            remove = true;
        }
        else if (child->m_Father != this)
        {
            ErrorStringObject("CheckConsistency: Transform child has another parent", child->GetInstanceID());
            remove = true;
        }
        else
        {
            bool duplicated = false;
            for (size_t j = i + 1; j < m_Children.size();)
            {
                if (m_Children[j] != child)
                {
                    j++;
                    continue;
                }
                duplicated = true;
                for (size_t k = j + 1; k < m_Children.size(); k++)
                    m_Children[k - 1] = m_Children[k];
                m_Children.resize(m_Children.size() - 1);
            }
            if (duplicated)
                ErrorStringObject("CheckConsistency: Transform child is linked multiple times to parent; removed "
                                  "extraneous links from parent",
                                  child->GetInstanceID());
        }
        if (!remove)
        {
            i++;
            continue;
        }
        for (size_t k = i + 1; k < m_Children.size(); k++)
            m_Children[k - 1] = m_Children[k];
        m_Children.resize(m_Children.size() - 1);
    }
}

namespace UI
{
template <class TransferFunction> void RectTransform::Transfer(TransferFunction& transfer)
{
    constexpr uint32_t kRectMetaFlags = transformtransferdetail::kTransformValueMetaFlags;
    Transform::Transfer(transfer);
    transfer.Transfer(m_AnchorMin, "m_AnchorMin", kRectMetaFlags);
    transfer.Transfer(m_AnchorMax, "m_AnchorMax", kRectMetaFlags);
    transfer.Transfer(m_AnchoredPosition, "m_AnchoredPosition", kRectMetaFlags);
    transfer.Transfer(m_SizeDelta, "m_SizeDelta", kRectMetaFlags);
    transfer.Transfer(m_Pivot, "m_Pivot", kRectMetaFlags);
    if constexpr (kIsReadingTransfer<TransferFunction>)
        m_RectDirty = 1;
}

void RectTransform::TransferWrite(WriteTransfer& transfer)
{
    TransferObjectRoot(*this, transfer);
}
void RectTransform::TransferRead(ReadTransfer& transfer)
{
    TransferObjectRoot(*this, transfer);
}
void RectTransform::TransferTypeTree(TypeTreeTransfer& transfer)
{
    TransferObjectRoot(*this, transfer);
}
void RectTransform::TransferReadSwapped(ReadSwappedTransfer& transfer)
{
    TransferObjectRoot(*this, transfer);
}
void RectTransform::TransferSafeRead(SafeReadTransfer& transfer)
{
    TransferObjectRoot(*this, transfer);
}
} // namespace UI
