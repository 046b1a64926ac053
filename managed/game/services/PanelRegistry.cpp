#include "managed/game/services/PanelRegistry.h"

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Color.h"
#include "managed/engine/Texture2D.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/uitoolkit/tweens/KiteTweenAlpha.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"

GAME_CLASS(PanelRegistry, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace panelregistrydetail
{
using pravix::String;
using TessalyEngine::GameObject;

constexpr float kShowDelaySeconds = 0.25f;
constexpr float kShowSeconds = 0.25f;
constexpr float kHideSeconds = 0.2f;
constexpr float kDeactivateSeconds = 0.25f;
// Each fade's tween is removed after this, so repeated shows do not pile tweens up.
constexpr float kTweenLifeSeconds = 1.0f;
constexpr int32_t kFaderDepth = -1;

bool Listed(pravix::List<pravix::Ref<String>>* names, String* name)
{
    if (names == nullptr)
        return false;
    for (int32_t i = 0; i < names->Count(); i++)
    {
        if (name->Equals((*names)[i].Get()))
            return true;
    }
    return false;
}

KiteRect* WidgetOf(GameObject* object)
{
    if (object == nullptr)
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    return object->GetComponent<KiteRect>();
}

void AddAlphaTween(GameObject* object, float from, float to, float delay, float duration)
{
    KiteTweenAlpha* tween = object->AddComponent<KiteTweenAlpha>();
    tween->from = from;
    tween->to = to;
    tween->delay = delay;
    tween->duration = duration;
    TessalyEngine::Object::Destroy(tween, kTweenLifeSeconds);
}
} // namespace panelregistrydetail
using namespace panelregistrydetail;

void PanelRegistry::Awake()
{
    instance = this;
    panels = pravix::NewObject<PanelTable>();
    root = GameObject::Find(RootName());
    if (root.Get() != nullptr)
    {
        for (const pravix::Ref<KitePanel>& panel : *root->CollectComponentsInChildren<KitePanel>(true))
            panels->Add(panel->GetGameObject()->GetName(), panel->GetGameObject());
    }
    panels->ForEach([this](const pravix::Ref<String>& name, const pravix::Ref<GameObject>& panel)
                    { panel->SetActive(Listed(initiallyVisible, name)); });

    auto* black = pravix::NewObject<TessalyEngine::Texture2D>(1, 1);
    black->SetPixel(0, 0, TessalyEngine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    black->Apply();
    TweenEngine::CreateScreenFader(black, kFaderDepth);
    TweenEngine::FadeScreenFrom(1.0f, 1.0f);
}

void PanelRegistry::Show(String* name)
{
    pravix::Ref<GameObject> panel;
    if (!panels->TryGetValue(name, panel))
        pravix::Throw(pravix::NewObject<pravix::KeyNotFoundException>(
            String::Concat(pravix::Literal<"PanelRegistry: no panel named ">(), name)));
    ShowObject(panel);
}

void PanelRegistry::ShowObject(GameObject* object)
{
    KiteRect* widget = WidgetOf(object);
    object->SetActive(true);
    if (widget != nullptr)
        widget->SetAlpha(0.0f);
    AddAlphaTween(object, 0.0f, 1.0f, kShowDelaySeconds, kShowSeconds);
}

void PanelRegistry::Hide(String* name)
{
    pravix::Ref<GameObject> panel;
    if (panels->TryGetValue(name, panel))
        HideObject(panel);
}

void PanelRegistry::HideObject(GameObject* object)
{
    KiteRect* widget = WidgetOf(object);
    AddAlphaTween(object, widget != nullptr ? widget->GetAlpha() : 1.0f, 0.0f, 0.0f, kHideSeconds);
    StartCoroutine(DeactivateLater(object).Get());
}

void PanelRegistry::HideOthers()
{
    String* ownName = GetGameObject()->GetName();
    panels->ForEach(
        [&](const pravix::Ref<String>& name, const pravix::Ref<GameObject>& panel)
        {
            if (panel->GetActiveSelf() && !name->Equals(ownName) && !name->Equals(KeptPanelName()))
                HideObject(panel);
        });
}

pravix::Routine PanelRegistry::DeactivateLater(GameObject* object)
{
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kDeactivateSeconds);
    if (TessalyEngine::Object::IsAlive(object))
        object->SetActive(false);
}
} // namespace Game
