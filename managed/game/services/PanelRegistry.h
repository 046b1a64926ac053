#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// The scene's menu panels by name: on waking it registers every panel under the panels' root, shows only
// the initially visible ones and fades the screen in from black; screens then show (fade in) and hide
// (fade out, then deactivate) panels through it. Each scene with menus has its own; the instance is the
// last one that woke.
class PanelRegistry : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(PanelRegistry, TessalyEngine::PravixBehaviour)
public:
    using PanelTable = pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<TessalyEngine::GameObject>>;

    PanelRegistry() = default;

    static constexpr pravix::TextConstant<"Panels"> RootName{};
    // The panel HideOthers never hides.
    static constexpr pravix::TextConstant<"Overlay"> KeptPanelName{};

    // Two panels of one name fail the wake with a duplicate-key error.
    PRAVIX_MESSAGE(void, Awake);
    // Null before any registry woke and once the last one to wake is destroyed (its scene unloaded): a
    // scene without a registry of its own must not reach a gone one's panels. Nothing is created.
    static PanelRegistry* Instance()
    {
        return TessalyEngine::Object::IsAlive(instance.Get()) ? instance.Get() : nullptr;
    }

    // A name not registered raises KeyNotFoundException naming it. A message, so that a button can open a panel.
    PRAVIX_MESSAGE(void, Show, pravix::String* name);
    static void ShowObject(TessalyEngine::GameObject* object);
    // Names not registered are ignored.
    void Hide(pravix::String* name);
    void HideObject(TessalyEngine::GameObject* object);
    void HideOthers();

    PRAVIX_FIELD(panels, pravix::kFieldPublic, pravix::Ref<PanelTable>);
    PRAVIX_FIELD(initiallyVisible, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<pravix::String>>>);
    // The object named RootName found on waking, or none.
    PRAVIX_FIELD(root, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);

    static inline pravix::Ref<PanelRegistry> instance;

private:
    pravix::Routine DeactivateLater(TessalyEngine::GameObject* object);
};
} // namespace Game
