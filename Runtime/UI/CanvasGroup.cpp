#include "Runtime/UI/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Transform/Transform.h"
#include "Runtime/UI/CanvasRenderer.h"

namespace UI
{
namespace canvasgroupdetail
{
void NotifyBelow(Transform& transform)
{
    GameObject& gameObject = transform.GetGameObject();
    if (auto* renderer =
            static_cast<CanvasRenderer*>(gameObject.GetComponentOfType(*CanvasRenderer::GetStaticTypeRecord())))
        renderer->OnGroupAlphaChanged();
    for (Transform* child : transform.GetChildren())
        NotifyBelow(*child);
}
} // namespace canvasgroupdetail

ClassTypeRecord CanvasGroup::s_TypeRecord;

void CanvasGroup::RegisterObjectClass()
{
    ClassRegistration registration =
        MakeClassRegistration<CanvasGroup>(&Behaviour::s_TypeRecord, kClassID, "CanvasGroup", "UI", false);
    // Sealed: no engine class derives from it.
    registration.isSealed = 1;
    GetTypeRegistry().RegisterClass(registration);
}

void CanvasGroup::SetAlpha(float alpha)
{
    // NaN is no alpha at all: it would make every renderer below unreadable.
    if (alpha == m_Alpha || std::isnan(alpha))
        return;
    m_Alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (GetEnabled())
        NotifyRenderersBelow();
}

void CanvasGroup::SetIgnoreParentGroups(bool value)
{
    if (value == GetIgnoreParentGroups())
        return;
    m_IgnoreParentGroups = value ? 1 : 0;
    if (GetEnabled())
        NotifyRenderersBelow();
}

void CanvasGroup::NotifyRenderersBelow()
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    if (auto* transform = static_cast<Transform*>(gameObject->GetComponentOfType(*Transform::GetStaticTypeRecord())))
        canvasgroupdetail::NotifyBelow(*transform);
}
} // namespace UI
