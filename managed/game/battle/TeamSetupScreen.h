#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class ActorDefinition;
class KiteSprite;
class KiteSpriteAnimation;
class SpriteView;
class TeamMember;
class UIInput;
class UILabel;

// Prepares a new game's roster of five: every member gets its starting class and equipment, then the player
// picks a member by touch or controller, changes its class among those no other member has, names it and
// picks its colour from the roster palette. Confirming asks for every name, then for confirmation, and hands
// over to the next panel once the overlay it opens is gone.
class TeamSetupScreen : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(TeamSetupScreen, TessalyEngine::PravixBehaviour)
public:
    TeamSetupScreen() = default;

    static constexpr int32_t kRosterSize = 5;
    static constexpr float kAnimationSeconds = 4.0f;
    static constexpr int32_t kEffectFramesPerSecond = 10;
    static constexpr int32_t kSwatchSize = 12;
    // Two classes start with one more item; the item it pushes out of its slot stays in the inventory.
    static constexpr const char* kFirstSpecialClass = "Sage";
    static constexpr const char* kFirstSpecialItem = "Equipment-AnyMember-Satchel";
    static constexpr const char* kSecondSpecialClass = "Tinker";
    static constexpr const char* kSecondSpecialItem = "Equipment-AnyMember-Hammer";
    // A first slot of this name starts the leader with the finer items.
    static constexpr pravix::TextConstant<"Veteran"> SpecialSlotName{};
    static constexpr pravix::TextConstant<""> NormalItemSuffix{};
    static constexpr pravix::TextConstant<"Fine"> SpecialItemSuffix{};
    // The class prefabs: the actor prefabs a member's class is loaded from.
    static constexpr pravix::TextConstant<"Actors"> ClassFolder{};
    static constexpr pravix::TextConstant<"appear"> AppearEffect{};
    static constexpr pravix::TextConstant<"restore"> ChangeEffect{};
    // The member's whole sheet of frames plays, as its actor's frames are named.
    static constexpr pravix::TextConstant<"look00-"> AnimationPrefix{};
    static constexpr pravix::TextConstant<"className_"> ClassNameKeyPrefix{};
    static constexpr pravix::TextConstant<"[c0c0c0]"> DescriptionPrefix{};
    static constexpr pravix::TextConstant<"swatch"> SwatchSprite{};
    static constexpr pravix::TextConstant<"swatch_selected"> SelectedSwatchSprite{};
    static constexpr pravix::TextConstant<"classLevel"> LevelLineKey{};
    static constexpr pravix::TextConstant<"{level}"> LevelPlaceholder{};
    static constexpr pravix::TextConstant<"\n"> LineSeparator{};
    // The class's badge, as the turn order shows it.
    static constexpr pravix::TextConstant<"badge_"> IconPrefix{};
    static constexpr pravix::TextConstant<""> IconSuffix{};
    static constexpr pravix::TextConstant<"[ffffff]"> DialogTextPrefix{};
    static constexpr pravix::TextConstant<"teamNameMissingTitle"> MissingNameTitleKey{};
    static constexpr pravix::TextConstant<"teamNameMissingText"> MissingNameTextKey{};
    static constexpr pravix::TextConstant<"ok"> OkKey{};
    static constexpr pravix::TextConstant<"teamConfirmTitle"> ConfirmTitleKey{};
    static constexpr pravix::TextConstant<"teamConfirmText"> ConfirmTextKey{};
    static constexpr pravix::TextConstant<"yes"> YesKey{};
    static constexpr pravix::TextConstant<"no"> NoKey{};
    static constexpr pravix::TextConstant<"Screens/TeamReady"> OverlayPath{};
    static constexpr pravix::TextConstant<"Leader"> NextPanel{};

    // The fourteen colours a member may wear.
    static pravix::List<TessalyEngine::Color>* GetPalette();
    // Gives roster member i the class and its default name, the four starting items of the suffix (each
    // one it replaces leaves the inventory), and a special class's extra item.
    static void SetupMember(int32_t index, pravix::String* prefab, pravix::String* suffix);

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    void Begin();
    // Nothing for the member already selected.
    PRAVIX_MESSAGE(void, SelectMember, int32_t index);
    void RefreshPalette();
    PRAVIX_MESSAGE(void, ChooseColour, int32_t index);
    void ShowClassInfo();
    // The next (previous) class no member has. When every class is taken, one full turn leaves the class
    // and everything else as it was.
    PRAVIX_MESSAGE(void, NextClass);
    PRAVIX_MESSAGE(void, PreviousClass);
    PRAVIX_MESSAGE(void, Confirm);
    PRAVIX_MESSAGE(void, OnConfirmAnswer, int32_t option);
    PRAVIX_MESSAGE(void, ReleaseFocus);

    PRAVIX_FIELD(memberButtons, pravix::kFieldPublic,
                 pravix::Ref<pravix::List<pravix::Ref<TessalyEngine::GameObject>>>);
    PRAVIX_FIELD(memberPortraits, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<SpriteView>>>);
    PRAVIX_FIELD(memberViews, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<SpriteView>>>);
    PRAVIX_FIELD(swatches, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<KiteSprite>>>);
    PRAVIX_FIELD(selectedMember, pravix::kFieldPublic, int32_t) = -1;
    PRAVIX_FIELD(memberAnimation, pravix::kFieldPublic, pravix::Ref<KiteSpriteAnimation>);
    PRAVIX_FIELD(classLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(classDescription, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(nameLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(nameInput, pravix::kFieldPublic, pravix::Ref<UIInput>);
    PRAVIX_FIELD(infoTitle, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(infoStats, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(infoDescription, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(infoIcon, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(classes, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<ActorDefinition>>>);
    PRAVIX_FIELD(classIndex, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(infoPanel, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(animationTimer, pravix::kFieldPublic, float) = kAnimationSeconds;

private:
    void StepClass(int32_t step);
    bool IsClassTaken(int32_t index);
    TeamMember* SelectedMember();
    pravix::Routine FinishRoutine();
};
} // namespace Game
