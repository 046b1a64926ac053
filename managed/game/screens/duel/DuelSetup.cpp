#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Resources.h"
#include "managed/engine/SceneManagement/SceneManager.h"
#include "managed/engine/Texture2D.h"
#include "managed/engine/Time.h"
#include "managed/game/battle/StageController.h"
#include "managed/game/screens/duel/DuelScreen.h"
#include "managed/game/screens/duel/DuelSupport.h"
#include "managed/game/services/Fighter.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/ScenePlayer.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"

namespace Game
{
using namespace duelsupport;
using pravix::String;
using TessalyEngine::Color;
using TessalyEngine::GameObject;
using TessalyEngine::Object;
using TessalyEngine::Vector3;

pravix::Routine DuelScreen::Start()
{
    RoutineGuard guard(this);
    TessalyEngine::Time::SetTimeScale(1.0f);
    PlayerProfile* profile = PlayerProfile::Instance();
    if (!Object::IsAlive(profile->fighter.Get()))
    {
        profile->CreateFighter();
        co_yield nullptr;
    }
    if (TessalyEngine::SceneManagement::SceneManager::GetActiveScene().GetName()->Equals(DuelText::DuelSceneName()))
    {
        if (opponent.Get() == nullptr)
        {
            Setup(DuelText::DefaultOpponentName());
        }
        else
        {
            String* name = opponent->GetGameObject()->GetName();
            Setup(name->Substring(6, name->Length() - 6));
        }
    }
    scriptedDuel = PlayerProfile::GetCurrentSlot() == 6;
    opponentPhases = scriptedDuel ? 1 : 3;
    bonus = profile->GetBonusStats();
}

void DuelScreen::Setup(String* name)
{
    opponentName = name;
    PlayerProfile* profile = PlayerProfile::Instance();
    String* seenKey =
        String::Concat(DuelText::SeenFlagPrefix(), pravix::Int32::ToString(PlayerProfile::GetCurrentSlot()));
    seenKey = String::Concat(String::Concat(seenKey, DuelText::NameSeparator()),
                             pravix::Int32::ToString(profile->GetEntryCount()));
    GameDataStore::Instance()->SetBool(seenKey, true);

    auto* prefab =
        pravix::As<GameObject>(TessalyEngine::Resources::Load(String::Concat(DuelText::OpponentPrefabPath(), name)));
    if (Object::IsAlive(prefab))
    {
        opponent = prefab->GetComponent<DuelOpponent>();
        Object* atlasResource = TessalyEngine::Resources::Load(String::Concat(DuelText::OpponentAtlasPath(), name));
        if (Object::IsAlive(atlasResource))
            opponentSprite->SetAtlas(pravix::Cast<GameObject>(atlasResource)->GetComponent<KiteAtlas>());
    }
    else
    {
        TessalyEngine::Debug::WriteError(String::Concat(DuelText::MissingOpponentPrefix(), name));
        opponent = pravix::Cast<GameObject>(TessalyEngine::Resources::Load(DuelText::DefaultOpponentPath()))
                       ->GetComponent<DuelOpponent>();
    }
    opponentHp = GetOpponentMaxHp();
    opponentAnimation = opponentSprite->GetGameObject()->GetComponent<KiteSpriteAnimation>();

    attackCooldowns = pravix::NewObject<pravix::List<int32_t>>();
    for (int32_t i = 0; i < opponent->specialAttacks->Count(); i++)
        attackCooldowns->Add(0);
    opponentModifiers = pravix::NewObject<pravix::List<pravix::Ref<DuelModifier>>>();
    fighterModifiers = pravix::NewObject<pravix::List<pravix::Ref<DuelModifier>>>();

    ShowFighterPieces(profile);
    SetUpPartButtons();

    opponentTextTemplate->SetText(String::Empty());
    fighterTextTemplate->SetText(String::Empty());
    secondWindUsed = false;
    secondWindBanner->SetActive(false);
    messagePanel->SetActive(false);
    fighterBarSpeed = 0.2f;
    chargeWarning->GetGameObject()->SetActive(false);
    ScenePlayer::phase = 0;
    RebuildPieceRecords();
    SetFighterHpClamped(GetFighterMaxHp());
    opponentHp = GetOpponentMaxHp();
    turnNumber = 1;
    int32_t background = 1;
    if (StageController* stage = StageController::Current())
    {
        const int32_t last = backgrounds->Count() - 1;
        background = stage->stageIndex < 0 ? 0 : stage->stageIndex > last ? last : stage->stageIndex;
    }
    ShowBackground(background);
    StartCoroutine(Intro().Get());
}

// The fighter's pieces and the roster markers in their members' colours, each equipped piece from its set's
// atlas; the part buttons untinted.
void DuelScreen::ShowFighterPieces(PlayerProfile* profile)
{
    pravix::List<pravix::Ref<TeamMember>>* roster = profile->roster;
    static constexpr int32_t kPieceMembers[] = {2, 0, 1, 4, 3};
    static constexpr int32_t kMarkerMembers[] = {3, 1, 0, 2, 4};
    for (int32_t i = 0; i < 5; i++)
    {
        (*fighterSprites)[i]->SetColor((*roster)[kPieceMembers[i]]->GetDisplayColor());
        (*rosterMarkers)[i]->SetColor((*roster)[kMarkerMembers[i]]->GetDisplayColor());
    }
    (*fighterSprites)[5]->SetColor(Color(1, 1, 1, 1));
    (*fighterSprites)[5]->GetGameObject()->SetActive(false);
    for (int32_t i = 0; i < partButtons->Count(); i++)
        (*partButtons)[i]->SetColor(Color(1, 1, 1, 1));

    Fighter* fighter = profile->fighter;
    for (int32_t slot = 0; slot < 5; slot++)
    {
        pravix::Ref<FighterItem> item;
        if (!fighter->Equipment->TryGetValue(slot, item))
            continue;
        String* atlasName = String::Concat(DuelText::PieceAtlasPrefix(), item->pieceSet);
        for (int32_t a = 0; a < pieceAtlases->Count(); a++)
        {
            KiteAtlas* atlas = (*pieceAtlases)[a];
            if (atlas->GetGameObject()->GetName()->Equals(atlasName))
            {
                (*fighterSprites)[slot]->SetAtlas(atlas);
                break;
            }
        }
    }
}

// Each part's button with its icon and tooltip, cooled down; a button without a part hidden.
void DuelScreen::SetUpPartButtons()
{
    for (int32_t i = 0; i < partButtons->Count(); i++)
    {
        KiteSprite* button = (*partButtons)[i];
        FighterPart* part = PartAt(i);
        if (part == nullptr)
        {
            DuelButtonHolder(button)->SetActive(false);
            continue;
        }
        part->cooldownLeft = 0;
        (*partCooldownLabels)[i]->SetText(String::Empty());
        HoverTooltip* info = DuelButtonHolder(button)->GetComponent<HoverTooltip>();
        info->title = part->GetDisplayName();
        info->description = part->BuildDescription();
        button->SetSpriteName(part->iconSprite);
        button->MakePixelPerfect();
    }
}

void DuelScreen::ShowBackground(int32_t index)
{
    for (int32_t i = 0; i < backgrounds->Count(); i++)
        (*backgrounds)[i]->SetActive(i == index);
}

pravix::Routine DuelScreen::Intro()
{
    RoutineGuard guard(this);
    GameAudio* audio = GameAudio::Instance();
    PlayFighterAnimation(String::Empty(), true);
    audio->PlayMusicTrack(DuelText::DuelMusic());
    opponentHpBar->SetFillAmount(1);
    fighterHpBar->SetFillAmount(1);
    ShowPartButtons(false);
    partPanel->SetActive(false);
    guardPanel->SetActive(false);
    guardPanel->GetTransform()->SetLocalPosition(Vector3(0, -45, 0));
    deferredBehaviourA->GetGameObject()->SetActive(true);
    deferredBehaviourB->GetGameObject()->SetActive(true);
    introObjectA->GetGameObject()->SetActive(false);
    introObjectB->GetGameObject()->SetActive(false);

    auto* black = pravix::NewObject<TessalyEngine::Texture2D>(1, 1);
    black->SetPixel(0, 0, Color(0, 0, 0, 1));
    black->Apply();
    TweenEngine::CreateScreenFader(black, -1);
    TweenEngine::FadeScreenTo(0, 1);

    combo = 1;
    fighterRoot->SetActive(false);
    PlaySpriteAnimation(opponentAnimation, String::Concat(opponent->animationPrefix, opponent->introAnimation), false);
    co_yield DuelWait(static_cast<float>(opponentAnimation->GetFrameCount()) /
                      static_cast<float>(opponentAnimation->GetFramesPerSecond()));

    PlayOpponentAnimation(DuelText::IdleAnimation(), true);
    fighterRoot->SetActive(true);
    static constexpr float kDelays[] = {0.2f, 0.6f, 0.4f, 0.0f, 0.4f};
    static constexpr int32_t kEases[] = {23, 23, 23, 21, 23};
    for (int32_t i = 0; i < 5; i++)
    {
        auto* args = pravix::NewObject<pravix::Hashtable>();
        args->SetItem(TweenText::AxisY(), pravix::BoxValue(1.0f));
        args->SetItem(TweenText::Duration(), pravix::BoxValue(0.5f));
        args->SetItem(TweenText::Delay(), pravix::BoxValue(kDelays[i]));
        args->SetItem(TweenText::EaseCode(), pravix::BoxValue(kEases[i]));
        TweenEngine::StartMoveFrom((*fighterSprites)[i]->GetGameObject(), args);
    }
    co_yield DuelWait(0.55f);

    const Vector3 at = fighterRoot->GetTransform()->GetPosition();
    audio->PlayAt(DuelText::AssembleSound(), at.x, at.y, at.z);
    if (auto* effect = pravix::As<GameObject>(TessalyEngine::Resources::Load(DuelText::AssembleEffectPath())))
    {
        auto* shown = pravix::Cast<GameObject>(Object::Instantiate(effect));
        shown->GetTransform()->SetParent(fighterAnimation->GetTransform()->GetParent());
        shown->GetTransform()->SetLocalScale(Vector3(1, 1, 1));
        shown->GetTransform()->SetLocalPosition(Vector3(-7, -10, 0));
        Object::Destroy(shown, 1.2f);
    }
    co_yield DuelWait(1.9f);

    combo = 0;
    deferredBehaviourA->SetEnabled(true);
    deferredBehaviourB->SetEnabled(true);
    introObjectA->GetGameObject()->SetActive(true);
    introObjectB->GetGameObject()->SetActive(true);
    partPanel->SetActive(true);
    ShowPartButtons(true);
    StartCoroutine(FighterTurn().Get());
}
} // namespace Game
