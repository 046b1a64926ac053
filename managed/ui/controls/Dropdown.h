#pragma once
#include <cstdint>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/Events/ScriptEvent.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Serialization.h"
#include "managed/engine/Sprite.h"
#include "managed/ui/controls/Selectable.h"
#include "managed/ui/controls/Toggle.h"
#include "managed/ui/text/Text.h"
#include "managed/ui/tween/CoroutineTweenRunner.h"
#include "managed/ui/tween/FloatTween.h"

namespace TessalyEngine::UI
{
// One choice of a drop-down: a text, an image, either may be null.
class DropdownOption : public pravix::Object
{
    PRAVIX_OBJECT(DropdownOption, pravix::Object)
public:
    DropdownOption() = default;
    explicit DropdownOption(pravix::String* text) : m_Text(text) {}
    explicit DropdownOption(Sprite* image) : m_Image(image) {}

    pravix::String* GetText() const { return m_Text; }
    void SetText(pravix::String* text) { m_Text = text; }
    Sprite* GetImage() const { return m_Image; }
    void SetImage(Sprite* image) { m_Image = image; }

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    SERIALIZED_FIELD(m_Text, pravix::kFieldPrivate, pravix::Ref<pravix::String>);
    SERIALIZED_FIELD(m_Image, pravix::kFieldPrivate, pravix::Ref<Sprite>);
};

class DropdownOptionList : public pravix::Object
{
    PRAVIX_OBJECT(DropdownOptionList, pravix::Object)
public:
    using Options = pravix::List<pravix::Ref<DropdownOption>>;

    DropdownOptionList() : m_Options(pravix::NewObject<Options>()) {}

    Options* GetOptions() const { return m_Options; }
    void SetOptions(Options* options) { m_Options = options; }

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    SERIALIZED_FIELD(m_Options, pravix::kFieldPrivate, pravix::Ref<Options>);
};

using DropdownChangedEventBase = ScriptEvent<int32_t>;

// The event a drop-down raises with the index of its new option.
class DropdownChangedEvent : public DropdownChangedEventBase
{
    PRAVIX_OBJECT(DropdownChangedEvent, DropdownChangedEventBase)
public:
    DropdownChangedEvent() = default;
};

// One entry of a shown list: hovering selects it, cancel closes the list it belongs to.
class DropdownItem : public PravixBehaviour, public PointerEnterHandler, public CancelHandler
{
    PRAVIX_OBJECT(DropdownItem, PravixBehaviour)
public:
    DropdownItem() = default;

    Text* GetText() const { return m_Text; }
    void SetText(Text* text) { m_Text = text; }
    Image* GetImage() const { return m_Image; }
    void SetImage(Image* image) { m_Image = image; }
    RectTransform* GetRectTransform() const { return m_RectTransform; }
    void SetRectTransform(RectTransform* rect) { m_RectTransform = rect; }
    Toggle* GetToggle() const { return m_Toggle; }
    void SetToggle(Toggle* toggle) { m_Toggle = toggle; }

    PRAVIX_VIRTUAL_MESSAGE(void, HandlePointerEnter, PointerEventRecord* record) override;
    PRAVIX_VIRTUAL_MESSAGE(void, HandleCancel, BaseEventRecord* record) override;

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    SERIALIZED_FIELD(m_Text, pravix::kFieldPrivate, pravix::Ref<Text>);
    SERIALIZED_FIELD(m_Image, pravix::kFieldPrivate, pravix::Ref<Image>);
    SERIALIZED_FIELD(m_RectTransform, pravix::kFieldPrivate, pravix::Ref<RectTransform>);
    SERIALIZED_FIELD(m_Toggle, pravix::kFieldPrivate, pravix::Ref<Toggle>);
};

// Shows its current option and, clicked or submitted, opens a list of every option built from a template
// in the scene; choosing an entry sets the value and closes it, and a clear full-screen blocker closes it
// on a click anywhere else. The list fades in and out over 0.15 s of unscaled time. Main thread.
class Dropdown : public Selectable, public PointerClickHandler, public SubmitHandler, public CancelHandler
{
    PRAVIX_OBJECT(Dropdown, Selectable)
public:
    using Options = DropdownOptionList::Options;
    using ItemList = pravix::List<pravix::Ref<DropdownItem>>;
    static constexpr float kFadeSeconds = 0.15f;

    Dropdown();

    RectTransform* GetTemplate() const { return m_Template; }
    void SetTemplate(RectTransform* rect);
    Text* GetCaptionText() const { return m_CaptionText; }
    void SetCaptionText(Text* text);
    Image* GetCaptionImage() const { return m_CaptionImage; }
    void SetCaptionImage(Image* image);
    Text* GetItemText() const { return m_ItemText; }
    void SetItemText(Text* text);
    Image* GetItemImage() const { return m_ItemImage; }
    void SetItemImage(Image* image);
    Options* GetOptions() const { return m_Options->GetOptions(); }
    void SetOptions(Options* options);
    DropdownChangedEvent* GetOnValueChanged() const { return m_OnValueChanged; }
    void SetOnValueChanged(DropdownChangedEvent* event) { m_OnValueChanged = event; }
    int32_t GetValue() const { return m_Value; }
    void SetValue(int32_t value);
    // The shown list, null while closed.
    GameObject* GetListObject() const { return m_ListObject; }
    GameObject* GetBlocker() const { return m_Blocker; }

    void RefreshShownValue();
    void AddOptions(Options* options);
    void AddOptions(pravix::List<pravix::Ref<pravix::String>>* texts);
    void AddOptions(pravix::List<pravix::Ref<Sprite>>* images);
    void ClearOptions();

    PRAVIX_MESSAGE(void, Show);
    PRAVIX_MESSAGE(void, Hide);

    PRAVIX_VIRTUAL_MESSAGE(void, HandlePointerClick, PointerEventRecord*) override { Show(); }
    PRAVIX_VIRTUAL_MESSAGE(void, HandleSubmit, BaseEventRecord*) override { Show(); }
    PRAVIX_VIRTUAL_MESSAGE(void, HandleCancel, BaseEventRecord*) override { Hide(); }

    PRAVIX_MESSAGE(void, Awake) override;

protected:
    virtual GameObject* CreateBlocker(Canvas* rootCanvas);
    virtual void DestroyBlocker(GameObject* blocker) { Object::Destroy(blocker); }
    virtual GameObject* CreateListObject(GameObject* templateObject);
    virtual void DestroyListObject(GameObject* list) { Object::Destroy(list); }
    virtual DropdownItem* CreateItem(DropdownItem* itemTemplate);
    virtual void DestroyItem(DropdownItem*) {}

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    void SetupTemplate();
    DropdownItem* AddItem(DropdownOption* option, bool selected, DropdownItem* itemTemplate, ItemList* items);
    void SelectItem(Toggle* toggle);
    void FadeList(float duration, float to);
    void FadeList(float duration, float from, float to);
    void SetListAlpha(float alpha);
    pravix::Routine DestroyListAfterDelay(float delay);

    static DropdownOption* NoOption();

    SERIALIZED_FIELD(m_Template, pravix::kFieldPrivate, pravix::Ref<RectTransform>);
    SERIALIZED_FIELD(m_CaptionText, pravix::kFieldPrivate, pravix::Ref<Text>);
    SERIALIZED_FIELD(m_CaptionImage, pravix::kFieldPrivate, pravix::Ref<Image>);
    SERIALIZED_FIELD(m_ItemText, pravix::kFieldPrivate, pravix::Ref<Text>);
    SERIALIZED_FIELD(m_ItemImage, pravix::kFieldPrivate, pravix::Ref<Image>);
    SERIALIZED_FIELD(m_Value, pravix::kFieldPrivate, int32_t) = 0;
    SERIALIZED_FIELD(m_Options, pravix::kFieldPrivate, pravix::Ref<DropdownOptionList>);
    SERIALIZED_FIELD(m_OnValueChanged, pravix::kFieldPrivate, pravix::Ref<DropdownChangedEvent>);
    pravix::Ref<GameObject> m_ListObject;
    pravix::Ref<GameObject> m_Blocker;
    pravix::Ref<ItemList> m_Items;
    pravix::Ref<CoroutineTweenRunner<FloatTween>> m_AlphaTweenRunner;
    bool m_ValidTemplate = false;

    static inline pravix::Ref<DropdownOption> s_NoOption;
};
} // namespace TessalyEngine::UI
