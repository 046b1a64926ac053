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
    static pravix::String* SpecialSlotName() { return pravix::Literal<"Veteran">(); }
    static pravix::String* NormalItemSuffix() { return pravix::Literal<"">(); }
    static pravix::String* SpecialItemSuffix() { return pravix::Literal<"Fine">(); }
    // The class prefabs: the actor prefabs a member's class is loaded from.
    static pravix::String* ClassFolder() { return pravix::Literal<"Actors">(); }
    static pravix::String* AppearEffect() { return pravix::Literal<"appear">(); }
    static pravix::String* ChangeEffect() { return pravix::Literal<"restore">(); }
    // The member's whole sheet of frames plays, as its actor's frames are named.
    static pravix::String* AnimationPrefix() { return pravix::Literal<"look00-">(); }
    static pravix::String* ClassNameKeyPrefix() { return pravix::Literal<"className_">(); }
    static pravix::String* DescriptionPrefix() { return pravix::Literal<"[c0c0c0]">(); }
    static pravix::String* SwatchSprite() { return pravix::Literal<"swatch">(); }
    static pravix::String* SelectedSwatchSprite() { return pravix::Literal<"swatch_selected">(); }
    static pravix::String* LevelLineKey() { return pravix::Literal<"classLevel">(); }
    static pravix::String* LevelPlaceholder() { return pravix::Literal<"{level}">(); }
    static pravix::String* LineSeparator() { return pravix::Literal<"\n">(); }
    // The class's badge, as the turn order shows it.
    static pravix::String* IconPrefix() { return pravix::Literal<"badge_">(); }
    static pravix::String* IconSuffix() { return pravix::Literal<"">(); }
    static pravix::String* DialogTextPrefix() { return pravix::Literal<"[ffffff]">(); }
    static pravix::String* MissingNameTitleKey() { return pravix::Literal<"teamNameMissingTitle">(); }
    static pravix::String* MissingNameTextKey() { return pravix::Literal<"teamNameMissingText">(); }
    static pravix::String* OkKey() { return pravix::Literal<"ok">(); }
    static pravix::String* ConfirmTitleKey() { return pravix::Literal<"teamConfirmTitle">(); }
    static pravix::String* ConfirmTextKey() { return pravix::Literal<"teamConfirmText">(); }
    static pravix::String* YesKey() { return pravix::Literal<"yes">(); }
    static pravix::String* NoKey() { return pravix::Literal<"no">(); }
    static pravix::String* OverlayPath() { return pravix::Literal<"Screens/TeamReady">(); }
    static pravix::String* NextPanel() { return pravix::Literal<"Leader">(); }

    // The fourteen colours a member may wear.
    static pravix::List<TessalyEngine::Color>* GetPalette();
    // Gives roster member i the class and its default name, the four starting items of the suffix (each
    // one it replaces leaves the inventory), and a special class's extra item.
    static void SetupMember(int32_t index, pravix::String* prefab, pravix::String* suffix);

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    void Begin();
    // Nothing for the member already selected.
    void SelectMember(int32_t index);
    void RefreshPalette();
    void ChooseColour(int32_t index);
    void ShowClassInfo();
    // The next (previous) class no member has. When every class is taken, one full turn leaves the class
    // and everything else as it was.
    void NextClass();
    void PreviousClass();
    void Confirm();
    void OnConfirmAnswer(int32_t option);
    void ReleaseFocus();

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
