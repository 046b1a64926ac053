#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Vector3.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/services/ScreenInfo.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"
#include "managed/game/uitoolkit/tweens/KiteTweenAlpha.h"
#include "managed/game/uitoolkit/widgets/KitePivot.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
using TessalyEngine::GameObject;
using TessalyEngine::Object;
using TessalyEngine::Vector3;

namespace
{
// A relative move of the popup on y, on the tween library's ease of that code.
void Drift(GameObject* popup, float y, float seconds)
{
    auto* args = pravix::NewObject<pravix::Hashtable>();
    args->SetItem(TweenText::AxisY(), pravix::BoxValue(y));
    args->SetItem(TweenText::Duration(), pravix::BoxValue(seconds));
    args->SetItem(TweenText::EaseCode(), pravix::BoxValue(21));
    TweenEngine::StartMoveVariant(popup, args);
}
} // namespace

void MessageFeed::ShowText(pravix::String* text, bool style)
{
    const bool repeated = text == nullptr ? lastText.Get() == nullptr : text->Equals(lastText.Get());
    if (repeated)
        return;
    lastText = text;
    StartCoroutine(TextRoutine(textDelay > 0 ? textDelay : 0, style, text));
    textDelay += 1;
}

void MessageFeed::ShowNotice(pravix::String* text)
{
    StartCoroutine(NoticeRoutine(noticeDelay > 0 ? noticeDelay : 0, text));
    noticeDelay += 2.5f;
}

// The popup, its label, its parent and its fade come from authored content that may lack any of them: each is
// reached through a reference that raises a null reference, never through a bare pointer.
UILabel* MessageFeed::MakePopup(GameObject* parent)
{
    pravix::Ref<GameObject> popup =
        pravix::Cast<GameObject>(Object::Instantiate(TessalyEngine::Resources::Load(PopupPrefabPath())));
    pravix::Ref<UILabel> label = popup->GetComponent<UILabel>();
    pravix::Ref<GameObject> holder = parent;
    label->GetTransform()->SetParent(holder->GetTransform(), true);
    label->GetTransform()->SetLocalPosition(Vector3(0, 0, 0));
    label->GetTransform()->SetLocalScale(Vector3(1, 1, 1));
    return label;
}

pravix::Routine MessageFeed::TextRoutine(float delay, bool style, pravix::String* text)
{
    if (delay > 0)
        co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(delay);
    pravix::Ref<UILabel> label = MakePopup(textPopupParent);
    label->SetText(pravix::String::Concat(style ? StyledTextPrefix() : PlainTextPrefix(), text));
    Drift(label->GetGameObject(), 0.5f, 6);
    Object::Destroy(label->GetGameObject(), 4);
}

pravix::Routine MessageFeed::NoticeRoutine(float delay, pravix::String* text)
{
    if (delay > 0)
        co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(delay);
    pravix::Ref<UILabel> label = MakePopup(gaugeGroup);
    label->SetText(pravix::String::Concat(NoticePrefix(), text));
    const int32_t form = ScreenInfo::GetFormClass();
    if (form == 0 || form == 1)
    {
        label->SetRawPivot(KitePivot::kRight);
        label->GetTransform()->SetLocalPosition(Vector3(51.4f, -9.7f, 0));
    }
    pravix::Ref<KiteTweenAlpha> fade = label->GetComponent<KiteTweenAlpha>();
    fade->delay = 2;
    fade->duration = 0.5f;
    fade->from = 1;
    fade->to = 0;
    Drift(label->GetGameObject(), -0.03f, 2.5f);
    Object::Destroy(label->GetGameObject(), 3);
}
} // namespace Game
