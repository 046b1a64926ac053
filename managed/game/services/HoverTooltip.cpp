#include "managed/game/services/HoverTooltip.h"

#include "Platform/Pravix/Cast.h"
#include "managed/engine/Camera.h"
#include "managed/engine/Input.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Physics.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/PanelRegistry.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(HoverTooltip, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;
using TessalyEngine::GameObject;
using TessalyEngine::Object;
using TessalyEngine::Transform;

namespace
{
template <class T> T* Part(GameObject* box, String* path)
{
    Transform* child = box->GetTransform()->Find(path);
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}
} // namespace

void HoverTooltip::OnHover(bool over)
{
    hovered = over;
    if (!over)
        delay = kDelaySeconds;
}

void HoverTooltip::OnPress(bool pressed)
{
    if (pressMode == 1)
    {
        if (pressed)
        {
            HideCurrent();
            hovered = true;
        }
        return;
    }
    hovered = pressed;
    if (!pressed)
        delay = kDelaySeconds;
}

void HoverTooltip::OnDisable()
{
    hovered = false;
    delay = kDelaySeconds;
}

void HoverTooltip::HideCurrent()
{
    HoverTooltip* tooltip = current.Get();
    if (!Object::IsAlive(tooltip))
        return;
    tooltip->hovered = false;
    if (Object::IsAlive(tooltip->shown.Get()))
        Object::Destroy(tooltip->shown.Get());
}

void HoverTooltip::DropBox()
{
    Object::Destroy(shown.Get());
    shown = nullptr;
    delay = kDelaySeconds;
    current = nullptr;
}

void HoverTooltip::Build()
{
    HideCurrent();
    Transform* own = GetTransform();
    auto* box =
        pravix::Cast<GameObject>(Object::Instantiate(tooltipPrefab.Get(), own->GetPosition(), own->GetRotation()));
    box->GetTransform()->SetParent(PanelRegistry::Instance()->root->GetTransform());
    box->GetTransform()->SetLocalScale(TessalyEngine::Vector3(1, 1, 1));
    shown = box;

    UILabel* titleLabel = Part<UILabel>(box, TitlePath());
    titleLabel->SetText(title.Get() != nullptr ? title.Get() : String::Empty());
    if (titleLabel->GetText()->Length() > kLongTitle)
        titleLabel->overflowMode = kShrinkOverflow;
    UILabel* descriptionLabel = Part<UILabel>(box, DescriptionPath());
    const bool plain = String::IsNullOrEmpty(description.Get());
    descriptionLabel->SetText(plain ? String::Empty() : description.Get());

    background = Part<KiteWidget>(box, BackgroundPath());
    const float measured = (plain ? titleLabel : descriptionLabel)->GetPrintedSize().x;
    const int32_t width = TessalyEngine::Mathf::RoundToInteger(measured + 5.0f);
    background->SetWidth(width < kMaxBackgroundWidth ? width : kMaxBackgroundWidth);
    background->SetHeight(titleLabel->GetHeight() + (plain ? 3 : descriptionLabel->GetHeight() + 4));
    current = this;
}

bool HoverTooltip::ReleasedOverNothing()
{
    const bool released = TessalyEngine::Input::GetMouseButtonUp(0) ||
                          (TessalyEngine::Input::GetTouchCount() > 0 &&
                           TessalyEngine::Input::GetTouch(0).m_Phase == TessalyEngine::kTouchPhaseEnded);
    if (!released)
        return false;
    // Without a camera nothing can be under the pointer.
    TessalyEngine::Camera* camera = TessalyEngine::Camera::GetMain();
    if (!Object::IsAlive(camera))
        return true;
    return !TessalyEngine::Physics::Raycast(camera->ScreenPointToRay(TessalyEngine::Input::GetMousePosition()));
}

void HoverTooltip::Update()
{
    if (!hovered || (String::IsNullOrEmpty(title.Get()) && String::IsNullOrEmpty(description.Get())))
    {
        if (Object::IsAlive(shown.Get()))
            DropBox();
        return;
    }
    delay -= TessalyEngine::Time::GetDeltaTime();
    if (delay > 0)
        return;
    if (!Object::IsAlive(shown.Get()) && PanelRegistry::Instance() != nullptr &&
        Object::IsAlive(PanelRegistry::Instance()->root.Get()))
        Build();
    if (!Object::IsAlive(shown.Get()))
        return;
    const float lift = static_cast<float>(background->GetHeight()) * 0.013f;
    const TessalyEngine::Vector3 at = GetTransform()->GetPosition();
    shown->GetTransform()->SetPosition(
        pinned ? pinnedPosition : TessalyEngine::Vector3(at.x + offset.x, at.y + offset.y + lift, at.z + offset.z));
    if (ReleasedOverNothing())
        HideCurrent();
}
} // namespace Game
