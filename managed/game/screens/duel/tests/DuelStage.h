#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Analytics.h"
#include "managed/engine/Collider.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/tests/support/AnalyticsStandIn.h"
#include "managed/game/screens/duel/DuelScreen.h"
#include "managed/game/screens/duel/tests/DuelTestSupport.h"
#include "managed/game/services/AchievementReporter.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/services/PanelRegistry.h"
#include "managed/game/services/TeamMember.h"

namespace Game
{
// A duel on a stage built object by object: six part buttons, two parts on the fighter (a jab and a
// three-hit flurry), a crown in slot 0 and an opponent with a default attack.
class DuelStageTest : public DuelTest
{
protected:
    DuelScreen* duel = nullptr;
    FighterPart* jab = nullptr;
    FighterPart* flurry = nullptr;
    TessalyEngine::GameObject* root = nullptr;

    DuelStageTest()
    {
        RecordedAnalyticsEvents().clear();
        TessalyEngine::Analytics::AnalyticsFacade::s_Handler = nullptr;
        root = Object("Stage", nullptr);
        auto* registry = Object("Panels", root)->AddComponent<PanelRegistry>();
        registry->root = Object("PanelRoot", root);
        PanelRegistry::instance = registry;
        AchievementReporter::Instance();
        world.Step(5);
        BuildDuel();
    }

    // A new duel on the stage, the fighter at full HP.
    void BuildDuel()
    {
        TessalyEngine::GameObject* holder = Object("Duel", root);
        duel = holder->AddComponent<DuelScreen>();
        duel->opponent = Object("OpponentRecord", root)->AddComponent<DuelOpponent>();
        duel->opponent->baseHp = 100000;
        duel->opponent->defaultAttack->baseDamage = 100;
        duel->opponent->defaultAttack->sound = pravix::Str("DuelSwing");
        duel->opponentHp = 100000;
        TessalyEngine::GameObject* opponentObject = Object("OpponentSprite", holder);
        duel->opponentSprite = opponentObject->AddComponent<KiteSprite>();
        duel->opponentAnimation = opponentObject->AddComponent<KiteSpriteAnimation>();
        duel->opponentHpBar = Object("OpponentBar", holder)->AddComponent<KiteSprite>();
        duel->fighterHpBar = Object("FighterBar", holder)->AddComponent<KiteSprite>();
        duel->partButtons = pravix::NewObject<pravix::List<pravix::Ref<KiteSprite>>>();
        duel->partCooldownLabels = pravix::NewObject<pravix::List<pravix::Ref<UILabel>>>();
        for (int32_t i = 0; i < 6; i++)
        {
            TessalyEngine::GameObject* button = Object("ButtonHolder", holder);
            button->AddComponent<TessalyEngine::BoxCollider>();
            button->AddComponent<HoverTooltip>();
            duel->partButtons->Add(Object("Button", button)->AddComponent<KiteSprite>());
            duel->partCooldownLabels->Add(Object("Cooldown", button)->AddComponent<UILabel>());
        }
        duel->fighterRoot = Object("FighterRoot", holder);
        TessalyEngine::GameObject* body = Object("Body", duel->fighterRoot);
        duel->fighterSprites = pravix::NewObject<pravix::List<pravix::Ref<KiteSprite>>>();
        duel->fighterSprites->Add(body->AddComponent<KiteSprite>());
        duel->fighterAnimation = body->AddComponent<KiteSpriteAnimation>();
        for (int32_t i = 1; i < 6; i++)
            duel->fighterSprites->Add(Object("Piece", duel->fighterRoot)->AddComponent<KiteSprite>());
        for (auto* field :
             {&duel->hitPulseTarget, &duel->partPanel, &duel->punchTarget, &duel->explosionPrefab, &duel->impactPrefab,
              &duel->goodMarker, &duel->badMarker, &duel->secondWindBanner, &duel->guardPanel})
            *field = Object("Shown", holder);
        duel->messagePanel = Object("Message", holder);
        Object("MessageText", duel->messagePanel)->AddComponent<UILabel>();
        duel->opponentTextTemplate = Object("OpponentText", holder)->AddComponent<UILabel>();
        duel->fighterTextTemplate = Object("FighterText", holder)->AddComponent<UILabel>();
        duel->fighterStatusLabel = Object("FighterStatus", holder)->AddComponent<UILabel>();
        duel->opponentStatusLabel = Object("OpponentStatus", holder)->AddComponent<UILabel>();
        duel->chargeWarning = Object("ChargeWarning", holder)->GetTransform();
        duel->guardCursor = Object("GuardCursor", duel->guardPanel)->AddComponent<KiteSpriteAnimation>();
        duel->guardMarker = Object("GuardMarker", duel->guardPanel)->GetTransform();
        duel->guardResultLabel = Object("GuardResult", duel->guardPanel)->AddComponent<UILabel>();
        duel->battleCamera = Object("Camera", holder)->AddComponent<TessalyEngine::Camera>();
        duel->battleCamera->SetOrthographicSize(0.74f);
        duel->swayRoot = Object("Sway", holder);
        duel->comboLabel = Object("Combo", holder)->AddComponent<UILabel>();
        duel->comboBadge = Object("Badge", holder);
        duel->hitChanceLabel = Object("HitChance", holder)->AddComponent<UILabel>();
        duel->damageFactorLabel = Object("DamageFactor", holder)->AddComponent<UILabel>();
        duel->fighterHpLabel = Object("FighterHp", holder)->AddComponent<UILabel>();
        duel->opponentHpLabel = Object("OpponentHp", holder)->AddComponent<UILabel>();
        duel->opponentNextBar = Object("NextBar", holder)->AddComponent<KiteSprite>();
        duel->speedLinesA = Object("LinesA", holder)->AddComponent<KiteSprite>();
        duel->speedLinesB = Object("LinesB", holder)->AddComponent<KiteSprite>();
        duel->barColours = pravix::NewObject<pravix::List<TessalyEngine::Color>>();
        for (int32_t i = 0; i < 3; i++)
            duel->barColours->Add(TessalyEngine::Color(0.1f * static_cast<float>(i), 0, 0, 1));
        (*duel->fighterSprites)[0]->SetSpriteName(pravix::Str("body-stand_01"));
        duel->rosterMarkers = pravix::NewObject<pravix::List<pravix::Ref<KiteSprite>>>();
        for (int32_t i = 0; i < 5; i++)
            duel->rosterMarkers->Add(Object("Marker", holder)->AddComponent<KiteSprite>());
        duel->pieceAtlases = pravix::NewObject<pravix::List<pravix::Ref<KiteAtlas>>>();
        duel->backgrounds = pravix::NewObject<pravix::List<pravix::Ref<TessalyEngine::GameObject>>>();
        for (int32_t i = 0; i < 3; i++)
            duel->backgrounds->Add(Object("Background", holder));
        duel->deferredBehaviourA = Object("DeferredA", holder)->AddComponent<HoverTooltip>();
        duel->deferredBehaviourB = Object("DeferredB", holder)->AddComponent<HoverTooltip>();
        duel->introObjectA = Object("IntroA", holder)->GetTransform();
        duel->introObjectB = Object("IntroB", holder)->GetTransform();
        duel->hitChanceTable = Table(1.0f);
        duel->damageFactorTable = Table(1.0f);

        fighter->Attachments = pravix::NewObject<pravix::List<pravix::Ref<FighterPart>>>();
        jab = NewPart("Jab");
        jab->MinFactor = jab->MaxFactor = 0.01f;
        flurry = NewPart("Flurry");
        flurry->MinFactor = flurry->MaxFactor = 0.01f;
        flurry->UseCount = 3;
        fighter->Attachments->Add(jab);
        fighter->Attachments->Add(flurry);
        for (int32_t i = 2; i < 6; i++)
            fighter->Attachments->Add(nullptr);
        fighter->Equip(NewItem("Crown", 0));
        if (profile->roster->Count() == 0)
        {
            for (int32_t i = 0; i < 5; i++)
            {
                auto* member = Object("Member", nullptr)->AddComponent<TeamMember>();
                member->SetColor(0.2f * static_cast<float>(i), 0, 0, 1);
                profile->roster->Add(member);
            }
        }
        fighter->CurrentHp = fighter->GetMaxHp();
        // The duel's start message runs before each test sets its duel up.
        world.Step(1);
    }

    ~DuelStageTest() override { TessalyEngine::Analytics::AnalyticsFacade::s_Handler = nullptr; }

    static TessalyEngine::GameObject* Object(const char* name, TessalyEngine::GameObject* parent)
    {
        auto* object = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str(name));
        if (parent != nullptr)
            object->GetTransform()->SetParent(parent->GetTransform());
        return object;
    }

    static pravix::Array<float>* Table(float value)
    {
        auto* table = pravix::Array<float>::New(2);
        (*table)[0] = (*table)[1] = value;
        return table;
    }

    void Start(pravix::Routine routine) { duel->StartCoroutine(routine.Get()); }

    // Steps until the fighter waits for a choice again.
    bool StepToChoice(int32_t maxFrames)
    {
        world.Step(2);
        return world.StepUntil([&] { return IsWaitingForChoice(); }, maxFrames);
    }

    // Plays the duel to its end, the jab chosen at every turn, and logs both HPs at each choice.
    std::vector<std::pair<int32_t, int32_t>> PlayJabsToTheEnd()
    {
        std::vector<std::pair<int32_t, int32_t>> turns;
        Start(duel->FighterTurn());
        for (int32_t choice = 0; choice < 40 && world.Find("Duel") != nullptr; choice++)
        {
            world.StepUntil([&] { return world.Find("Duel") == nullptr || IsWaitingForChoice(); }, 3000);
            if (world.Find("Duel") == nullptr)
                break;
            turns.emplace_back(duel->opponentHp, DuelScreen::GetFighterHp());
            duel->SelectPart(0);
            world.Step(2);
        }
        return turns;
    }

    static bool IsWaitingForChoice()
    {
        for (const std::string& waiting : GameTestWorld::WaitingCoroutines())
        {
            if (waiting.find("FighterTurn") != std::string::npos && waiting.find("next frame") != std::string::npos)
                return true;
        }
        return false;
    }
};
} // namespace Game
