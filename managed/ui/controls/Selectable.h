#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "managed/engine/Animator.h"
#include "managed/engine/CanvasRenderer.h"
#include "managed/engine/Serialization.h"
#include "managed/engine/Vector3.h"
#include "managed/ui/UiBehaviourBase.h"
#include "managed/ui/controls/SelectableSettings.h"
#include "managed/ui/dispatch/EventHandlers.h"
#include "managed/ui/graphics/Image.h"
#include "managed/ui/graphics/UiGraphicBase.h"

namespace TessalyEngine::UI
{
// The base of every interactive control: works out which of its four looks to show from pointer and
// selection events and its canvas groups, shows it by tint, sprite swap or animator trigger, and finds
// its neighbours for keyboard and controller navigation. Main thread; the list of enabled controls is
// not guarded.
class Selectable : public UiBehaviourBase,
                   public MoveHandler,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler,
                   public DeselectHandler
{
    PRAVIX_OBJECT(Selectable, UiBehaviourBase)
public:
    using SelectableList = pravix::List<pravix::Ref<Selectable>>;

    Selectable();

    // Every enabled control, in the order they were enabled.
    static SelectableList* GetAllSelectables();

    Navigation GetNavigation() const { return m_Navigation; }
    void SetNavigation(Navigation navigation);
    SelectableTransition GetTransition() const { return m_Transition; }
    void SetTransition(SelectableTransition transition);
    SelectableColors GetColors() const { return m_Colors; }
    void SetColors(SelectableColors colors);
    SpriteState GetSpriteState() const { return m_SpriteState; }
    void SetSpriteState(SpriteState state);
    SelectableAnimationTriggers* GetAnimationTriggers() const { return m_AnimationTriggers; }
    void SetAnimationTriggers(SelectableAnimationTriggers* triggers);
    UiGraphicBase* GetTargetGraphic() const { return m_TargetGraphic; }
    void SetTargetGraphic(UiGraphicBase* graphic);
    bool GetInteractable() const { return m_Interactable; }
    // Turning a selected control off clears the event system's selection first.
    void SetInteractable(bool interactable);
    Image* GetImage() const;
    void SetImage(Image* image) { m_TargetGraphic = image; }
    Animator* GetAnimator();
    SelectableState GetCurrentState() const { return m_CurrentState; }
    bool GetIsPointerInside() const { return m_IsPointerInside; }
    void SetIsPointerInside(bool inside) { m_IsPointerInside = inside; }
    bool GetIsPointerDown() const { return m_IsPointerDown; }
    void SetIsPointerDown(bool down) { m_IsPointerDown = down; }
    bool GetHasSelection() const { return m_HasSelection; }
    void SetHasSelection(bool selected) { m_HasSelection = selected; }

    // Its own flag and what its canvas groups allow.
    PRAVIX_VIRTUAL_MESSAGE(bool, IsInteractable);
    bool IsPressed();
    bool IsPressed(BaseEventRecord*) { return IsPressed(); }
    bool IsHighlighted(BaseEventRecord* record);
    void ComputeState(BaseEventRecord* record);
    void RefreshState(BaseEventRecord* record);
    void ApplyCurrentState(bool instant);
    virtual void ClearStateInstantly();
    virtual void ApplyStateVisuals(SelectableState state, bool instant);

    Selectable* FindSelectableInDirection(Vector3 direction);
    static Vector3 EdgePointInDirection(RectTransform* rect, Vector2 direction);
    virtual Selectable* NeighbourOnLeft();
    virtual Selectable* NeighbourOnRight();
    virtual Selectable* NeighbourOnUp();
    virtual Selectable* NeighbourOnDown();
    // The neighbour a move goes to; none for no move.
    Selectable* NeighbourTowards(MoveDirection move);
    // Selects the neighbour only when it is active.
    static void NavigateTo(MoveEventRecord* record, Selectable* neighbour);
    PRAVIX_VIRTUAL_MESSAGE(void, Select);

    PRAVIX_VIRTUAL_MESSAGE(void, HandleMove, MoveEventRecord* record) override;
    PRAVIX_VIRTUAL_MESSAGE(void, HandlePointerDown, PointerEventRecord* record) override;
    PRAVIX_VIRTUAL_MESSAGE(void, HandlePointerUp, PointerEventRecord* record) override;
    PRAVIX_VIRTUAL_MESSAGE(void, HandlePointerEnter, PointerEventRecord* record) override;
    PRAVIX_VIRTUAL_MESSAGE(void, HandlePointerExit, PointerEventRecord* record) override;
    PRAVIX_VIRTUAL_MESSAGE(void, HandleSelect, BaseEventRecord* record) override;
    PRAVIX_VIRTUAL_MESSAGE(void, HandleDeselect, BaseEventRecord* record) override;

    PRAVIX_MESSAGE(void, Awake) override;
    PRAVIX_MESSAGE(void, OnEnable) override;
    PRAVIX_MESSAGE(void, OnDisable) override;
    PRAVIX_MESSAGE(void, OnDidApplyAnimationProperties) override { OnPropertyChanged(); }
    PRAVIX_MESSAGE(void, OnCanvasGroupChanged) override;

protected:
    void OnPropertyChanged() { ApplyCurrentState(false); }
    void TintTo(Color color, bool instant);
    void SwapSprite(Sprite* sprite);
    // Resets the four state triggers and sets the named one, on an active animator with a controller.
    void FireTrigger(pravix::String* name);

    SERIALIZED_FIELD_WAS(m_Navigation, "navigation", pravix::kFieldPrivate, Navigation);
    SERIALIZED_FIELD_WAS(m_Transition, "transition", pravix::kFieldPrivate,
                         SelectableTransition) = SelectableTransition::ColorTint;
    SERIALIZED_FIELD_WAS(m_Colors, "colors", pravix::kFieldPrivate, SelectableColors);
    SERIALIZED_FIELD_WAS(m_SpriteState, "spriteState", pravix::kFieldPrivate, SpriteState);
    SERIALIZED_FIELD_WAS(m_AnimationTriggers, "animationTriggers", pravix::kFieldPrivate,
                         pravix::Ref<SelectableAnimationTriggers>);
    SERIALIZED_FIELD(m_Interactable, pravix::kFieldPrivate, bool) = true;
    PRAVIX_FIELD_DESCRIBED(m_TargetGraphic, pravix::kFieldPrivate,
                           FIELD_SERIALIZED FIELD_FORMERLY("highlightGraphic") FIELD_FORMERLY("m_HighlightGraphic"),
                           pravix::Ref<UiGraphicBase>);
    SelectableState m_CurrentState = SelectableState::Normal;

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    Selectable* FindInWorldDirection(Vector3 localDirection);

    bool m_GroupsAllowInteraction = true;
    bool m_IsPointerInside = false;
    bool m_IsPointerDown = false;
    bool m_HasSelection = false;
    pravix::Ref<pravix::List<pravix::Ref<CanvasGroup>>> m_CanvasGroupCache;

    static inline pravix::Ref<SelectableList> s_AllSelectables;
};
} // namespace TessalyEngine::UI
