#pragma once
#include <cstdint>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Collider.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/HudFlag.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/SlotChoice.h"
#include "managed/game/state/TargetInfoView.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
// A battle HUD built as the scene builds it: the feed with its four child panels, the gauge and its
// marker, the overlay, the rally button and the other panels it refers to, and a current content entry
// with a gauge of threshold 50 and maximum 100. The feed starts on the first frame stepped.
class HudFixture
{
public:
    HudFixture()
    {
        PointerPicker::FocusList = nullptr;
        entry = New("Entry")->AddComponent<ContentEntry>();
        entry->gaugeThreshold = 50;
        entry->gaugeMax = 100;
        ContentDatabase::currentEntry = entry;
        hub = GameStateHub::Instance();

        feed = BuildFeed();
        info =
            feed->GetTransform()->Find(MessageFeed::TargetInfoPath())->GetGameObject()->GetComponent<TargetInfoView>();
    }

    // The feed with the panels, widgets and buttons its scene gives it; it starts on the next frame.
    static MessageFeed* BuildFeed()
    {
        TessalyEngine::GameObject* holder = New("HUD");
        holder->SetActive(false);
        for (pravix::String* path : {MessageFeed::LowerPanelPath(), MessageFeed::TextPopupParentPath(),
                                     MessageFeed::LeftPanelPath(), MessageFeed::UpperPanelPath()})
            New(path, holder);
        BuildTargetInfo(New(MessageFeed::TargetInfoPath(), holder));
        MessageFeed* feed = holder->AddComponent<MessageFeed>();
        feed->gaugeFill = New("Gauge Fill")->AddComponent<KiteSprite>();
        feed->thresholdMarker = New("Threshold")->GetTransform();
        feed->thresholdMarkerMinX = -40;
        feed->thresholdMarkerMaxX = 60;
        feed->rallyButton = New("Rally");
        New("Rally Label", feed->rallyButton)->AddComponent<UILabel>();
        feed->rallyButton->AddComponent<TessalyEngine::BoxCollider>();
        feed->rallyButton->AddComponent<HoverTooltip>();
        TessalyEngine::GameObject* face = New("Rally Face", feed->rallyButton);
        face->AddComponent<KiteSprite>();
        face->AddComponent<KiteSpriteAnimation>()->SetEnabled(false);
        feed->gaugeLabel = New("Gauge Label")->AddComponent<UILabel>();
        feed->gaugeGroup = New("Gauge");
        feed->flashOverlay = New("Overlay")->AddComponent<KiteSprite>();
        feed->flashOverlay->SetEnabled(false);
        feed->confirmPanel = New("Confirm");
        New("Confirm Slot", feed->confirmPanel)->AddComponent<SlotChoice>();
        feed->pulsePanel = New("Pulse");
        feed->pulsePanel->AddComponent<HudFlag>();
        feed->unitTint = New("Tint")->AddComponent<KiteSprite>();
        feed->topBar = New("Top Bar");
        feed->bottomBar = New("Bottom Bar");
        feed->fastForwardIndicator = New("Fast");
        feed->fastForwardIndicator->SetActive(false);
        holder->SetActive(true);
        return feed;
    }

    // The target panel with its widgets, collider and an effect-icon prefab (a sprite, a hint and a label).
    static TargetInfoView* BuildTargetInfo(TessalyEngine::GameObject* panel)
    {
        panel->AddComponent<KiteSprite>();
        panel->AddComponent<TessalyEngine::BoxCollider>();
        TargetInfoView* view = panel->AddComponent<TargetInfoView>();
        view->healthFill = New("Health", panel)->AddComponent<KiteSprite>();
        view->previewFill = New("Preview", panel)->AddComponent<KiteSprite>();
        view->healthLabel = New("Health Text", panel)->AddComponent<UILabel>();
        view->nameLabel = New("Name", panel)->AddComponent<UILabel>();
        view->portrait = New("Portrait", panel)->AddComponent<KiteSprite>();
        view->memberValueLabel = New("Member Value", panel)->AddComponent<UILabel>();
        view->rateLabel = New("Rate", panel)->AddComponent<UILabel>();
        view->powerLabel = New("Power", panel)->AddComponent<UILabel>();
        view->iconParent = New("Icons", panel)->GetTransform();
        TessalyEngine::GameObject* icon = New("Effect Icon");
        icon->AddComponent<KiteSprite>();
        icon->AddComponent<HoverTooltip>();
        New("Turns", icon)->AddComponent<UILabel>();
        icon->SetActive(false);
        view->iconPrefab = icon;
        return view;
    }

    TessalyEngine::GameObject* Panel(pravix::String* path) { return feed->GetTransform()->Find(path)->GetGameObject(); }

    static TessalyEngine::GameObject* New(const char* name, TessalyEngine::GameObject* parent = nullptr)
    {
        return New(pravix::Str(name), parent);
    }
    static TessalyEngine::GameObject* New(pravix::String* name, TessalyEngine::GameObject* parent = nullptr)
    {
        auto* object = pravix::NewObject<TessalyEngine::GameObject>(name);
        if (parent != nullptr)
            object->GetTransform()->SetParent(parent->GetTransform());
        return object;
    }

    static constexpr int32_t Frames(float seconds)
    {
        return static_cast<int32_t>(seconds * GameTestWorld::kFramesPerSecond + 0.5f);
    }

    GameTestWorld world;
    pravix::Ref<ContentEntry> entry;
    pravix::Ref<GameStateHub> hub;
    pravix::Ref<MessageFeed> feed;
    pravix::Ref<TargetInfoView> info;
};
} // namespace Game
