#include "managed/ui/layout/LayoutRebuilder.h"

#include "managed/engine/Behaviour.h"
#include "managed/engine/GameObject.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/canvas/CanvasUpdateRegistry.h"
#include "managed/ui/layout/LayoutRoles.h"
#include "managed/ui/layout/ScratchComponents.h"

UI_CLASS(LayoutRebuilder, pravix::Object)
{
    using TessalyEngine::UI::LayoutRebuilder;
    c.Implements<TessalyEngine::UI::CanvasElement>();
    c.StaticField("s_Rebuilders", &LayoutRebuilder::s_Rebuilders, pravix::kFieldPrivate);
}

namespace TessalyEngine::UI
{
namespace
{
// Keeps only the entries that play the role, in order.
template <class Role> void KeepRole(LayoutRebuilder::ComponentList* components)
{
    int32_t kept = 0;
    for (int32_t i = 0; i < components->Count(); i++)
    {
        Component* component = (*components)[i];
        if (pravix::As<Role>(component) != nullptr)
            (*components)[kept++] = component;
    }
    while (components->Count() > kept)
        components->RemoveAt(components->Count() - 1);
}

template <class Role> bool HasRole(LayoutRebuilder::ComponentList* components)
{
    for (int32_t i = 0; i < components->Count(); i++)
    {
        if (pravix::As<Role>((*components)[i].Get()) != nullptr)
            return true;
    }
    return false;
}

RectTransform* AsRect(Transform* transform)
{
    return pravix::As<RectTransform>(transform);
}

void CalculateHorizontal(Component* provider)
{
    pravix::As<LayoutSizeProvider>(provider)->CalculateHorizontal();
}
void CalculateVertical(Component* provider)
{
    pravix::As<LayoutSizeProvider>(provider)->CalculateVertical();
}
void ApplyHorizontal(Component* driver)
{
    pravix::As<LayoutDriver>(driver)->ApplyHorizontal();
}
void ApplyVertical(Component* driver)
{
    pravix::As<LayoutDriver>(driver)->ApplyVertical();
}
} // namespace

UiObjectPool<LayoutRebuilder>* LayoutRebuilder::Pool()
{
    if (!s_Rebuilders)
    {
        s_Rebuilders = pravix::NewObject<UiObjectPool<LayoutRebuilder>>(nullptr, &ReleaseToPool);
        RectTransform::AddReapplyDrivenProperties(RectTransform::ReapplyDrivenProperties::Create(
            [](RectTransform* rect) { LayoutRebuilder::OnDrivenPropertiesReapply(rect); }));
    }
    return s_Rebuilders;
}

void LayoutRebuilder::Initialize(RectTransform* target)
{
    m_Target = target;
    m_CachedHash = target->GetHashCode();
}

void LayoutRebuilder::Clear()
{
    m_Target = nullptr;
    m_CachedHash = 0;
}

bool LayoutRebuilder::Equals(pravix::Object* other)
{
    return other != nullptr && other->GetHashCode() == GetHashCode();
}

pravix::String* LayoutRebuilder::ToString()
{
    return pravix::String::Concat(pravix::Str("Layout rebuilder of "),
                                  m_Target ? m_Target->ToString() : pravix::Str("nothing"));
}

void LayoutRebuilder::RemoveInactiveBehaviours(ComponentList* components)
{
    int32_t kept = 0;
    for (int32_t i = 0; i < components->Count(); i++)
    {
        Component* component = (*components)[i];
        auto* behaviour = pravix::As<Behaviour>(component);
        if (behaviour == nullptr || behaviour->GetIsActiveAndEnabled())
            (*components)[kept++] = component;
    }
    while (components->Count() > kept)
        components->RemoveAt(components->Count() - 1);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect)
{
    if (!TessalyEngine::Object::IsAlive(rect))
        return;
    RectTransform* root = rect;
    while (true)
    {
        RectTransform* parent = AsRect(root->GetParent());
        if (parent == nullptr)
            break;
        ScratchComponents components(parent);
        KeepRole<ChildLayoutDriver>(components.list);
        RemoveInactiveBehaviours(components.list);
        if (components.list->Count() == 0)
            break;
        root = parent;
    }
    if (root == rect)
    {
        ScratchComponents components(rect);
        KeepRole<LayoutDriver>(components.list);
        RemoveInactiveBehaviours(components.list);
        if (components.list->Count() == 0)
            return;
    }
    MarkRootForRebuild(root);
}

void LayoutRebuilder::MarkRootForRebuild(RectTransform* root)
{
    if (!TessalyEngine::Object::IsAlive(root))
        return;
    LayoutRebuilder* rebuilder = Pool()->Get();
    rebuilder->Initialize(root);
    if (!CanvasUpdateRegistry::TryRegisterForLayoutRebuild(rebuilder))
        Pool()->Release(rebuilder);
}

void LayoutRebuilder::RebuildNow(RectTransform* root)
{
    LayoutRebuilder* rebuilder = Pool()->Get();
    rebuilder->Initialize(root);
    rebuilder->Rebuild(CanvasUpdateStage::Layout);
    Pool()->Release(rebuilder);
}

void LayoutRebuilder::LayoutComplete()
{
    Pool()->Release(this);
}

void LayoutRebuilder::Rebuild(CanvasUpdateStage stage)
{
    if (stage != CanvasUpdateStage::Layout)
        return;
    CalculateSizes(m_Target, &CalculateHorizontal);
    ApplyLayout(m_Target, &ApplyHorizontal);
    CalculateSizes(m_Target, &CalculateVertical);
    ApplyLayout(m_Target, &ApplyVertical);
}

void LayoutRebuilder::CalculateSizes(RectTransform* rect, ComponentAction action)
{
    if (!TessalyEngine::Object::IsAlive(rect))
        return;
    ScratchComponents components(rect);
    // Descent does not depend on the group being enabled: its children may still provide sizes.
    const bool hasChildDriver = HasRole<ChildLayoutDriver>(components.list);
    KeepRole<LayoutSizeProvider>(components.list);
    RemoveInactiveBehaviours(components.list);
    if (components.list->Count() == 0 && !hasChildDriver)
        return;
    const int32_t children = rect->GetChildCount();
    for (int32_t i = 0; i < children; i++)
        CalculateSizes(AsRect(rect->GetChild(i)), action);
    for (int32_t i = 0; i < components.list->Count(); i++)
        action((*components.list)[i]);
}

void LayoutRebuilder::ApplyLayout(RectTransform* rect, ComponentAction action)
{
    if (!TessalyEngine::Object::IsAlive(rect))
        return;
    ScratchComponents components(rect);
    KeepRole<LayoutDriver>(components.list);
    RemoveInactiveBehaviours(components.list);
    if (components.list->Count() == 0)
        return;
    // A self driver sizes the rectangle its own group then arranges.
    for (int32_t i = 0; i < components.list->Count(); i++)
    {
        if (pravix::As<SelfLayoutDriver>((*components.list)[i].Get()) != nullptr)
            action((*components.list)[i]);
    }
    for (int32_t i = 0; i < components.list->Count(); i++)
    {
        if (pravix::As<SelfLayoutDriver>((*components.list)[i].Get()) == nullptr)
            action((*components.list)[i]);
    }
    const int32_t children = rect->GetChildCount();
    for (int32_t i = 0; i < children; i++)
        ApplyLayout(AsRect(rect->GetChild(i)), action);
}
} // namespace TessalyEngine::UI
