#include "managed/ui/controls/Dropdown.h"

#include <string>

#include "managed/engine/Application.h"
#include "managed/engine/Canvas.h"
#include "managed/engine/CanvasRenderer.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Debug.h"
#include "managed/engine/RectTransformUtility.h"
#include "managed/engine/Serialization.h"
#include "managed/engine/Time.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/collections/UiListPool.h"
#include "managed/ui/controls/Button.h"
#include "managed/ui/raycasters/GraphicRaycaster.h"
#include "managed/ui/system/EventSystem.h"

using TessalyEngine::UI::Dropdown;
using TessalyEngine::UI::DropdownChangedEvent;
using TessalyEngine::UI::DropdownItem;
using TessalyEngine::UI::DropdownOption;
using TessalyEngine::UI::DropdownOptionList;

UI_CLASS(DropdownOption, pravix::Object)
{
    c.Flags(pravix::kTypeSerializable);
}
UI_CLASS(DropdownOptionList, pravix::Object)
{
    c.Flags(pravix::kTypeSerializable);
}
UI_CLASS(DropdownChangedEvent, TessalyEngine::UI::DropdownChangedEventBase)
{
    c.Flags(pravix::kTypeSerializable);
}
UI_CLASS(DropdownItem, TessalyEngine::PravixBehaviour)
{
    c.Implements<TessalyEngine::UI::PointerEnterHandler>();
    c.Implements<TessalyEngine::UI::CancelHandler>();
}
UI_CLASS(Dropdown, TessalyEngine::UI::Selectable)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("UI/Dropdown", 35);
    c.Implements<TessalyEngine::UI::PointerClickHandler>();
    c.Implements<TessalyEngine::UI::SubmitHandler>();
    c.Implements<TessalyEngine::UI::CancelHandler>();
}

namespace TessalyEngine::UI
{
namespace
{
template <class T> T* GetOrAdd(GameObject* object)
{
    T* component = object->GetComponent<T>();
    return !Object::AreSame(component, nullptr) ? component : object->AddComponent<T>();
}

bool IsAtOrBelow(Component* component, Transform* ancestor)
{
    for (Transform* t = component->GetTransform(); !Object::AreSame(t, nullptr); t = t->GetParent())
        if (Object::AreSame(t, ancestor))
            return true;
    return false;
}

// Down and right lead from the previous item to the next, up and left back.
void LinkNavigation(Toggle* previous, Toggle* toggle)
{
    Navigation before = previous->GetNavigation();
    before.SetMode(NavigationMode::Explicit);
    before.SetSelectOnDown(toggle);
    before.SetSelectOnRight(toggle);
    previous->SetNavigation(before);
    Navigation after = toggle->GetNavigation();
    after.SetMode(NavigationMode::Explicit);
    after.SetSelectOnUp(previous);
    after.SetSelectOnLeft(previous);
    toggle->SetNavigation(after);
}

// A list that would leave the canvas opens on the other side of the control.
void KeepInsideCanvas(RectTransform* listRect, Canvas* rootCanvas)
{
    auto* corners = pravix::Array<Vector3>::New(4);
    listRect->GetWorldCorners(corners);
    auto* canvasRect = pravix::Cast<RectTransform>(rootCanvas->GetTransform());
    const Rect bounds = canvasRect->GetRect();
    for (int32_t axis = 0; axis < 2; axis++)
    {
        for (int32_t i = 0; i < 4; i++)
        {
            const Vector3 corner = canvasRect->InverseTransformPoint(corners->Data()[i]);
            const float at = axis == 0 ? corner.x : corner.y;
            const float low = axis == 0 ? bounds.GetXMin() : bounds.GetYMin();
            const float high = axis == 0 ? bounds.GetXMax() : bounds.GetYMax();
            if (at < low || at > high)
            {
                RectTransformUtility::FlipLayoutOnAxis(listRect, axis, false, false);
                break;
            }
        }
    }
}
} // namespace

void DropdownItem::HandlePointerEnter(PointerEventRecord*)
{
    if (EventSystem* system = EventSystem::GetCurrent(); !Object::AreSame(system, nullptr))
        system->SetSelected(GetGameObject(), system->GetDefaultEventRecord());
}

void DropdownItem::HandleCancel(BaseEventRecord*)
{
    Dropdown* dropdown = GetComponentInParent<Dropdown>();
    if (!Object::AreSame(dropdown, nullptr))
        dropdown->Hide();
}

Dropdown::Dropdown()
    : m_Options(pravix::NewObject<DropdownOptionList>()), m_OnValueChanged(pravix::NewObject<DropdownChangedEvent>()),
      m_Items(pravix::NewObject<ItemList>())
{
}

DropdownOption* Dropdown::NoOption()
{
    if (!s_NoOption)
        s_NoOption = pravix::NewObject<DropdownOption>();
    return s_NoOption;
}

void Dropdown::SetTemplate(RectTransform* rect)
{
    m_Template = rect;
    RefreshShownValue();
}

void Dropdown::SetCaptionText(Text* text)
{
    m_CaptionText = text;
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* image)
{
    m_CaptionImage = image;
    RefreshShownValue();
}

void Dropdown::SetItemText(Text* text)
{
    m_ItemText = text;
    RefreshShownValue();
}

void Dropdown::SetItemImage(Image* image)
{
    m_ItemImage = image;
    RefreshShownValue();
}

void Dropdown::SetOptions(Options* options)
{
    m_Options->SetOptions(options);
    RefreshShownValue();
}

void Dropdown::SetValue(int32_t value)
{
    const int32_t count = GetOptions()->Count();
    if (Application::GetIsPlaying() && (value == m_Value || count == 0))
        return;
    m_Value = value < 0 ? 0 : (value > count - 1 ? count - 1 : value);
    RefreshShownValue();
    m_OnValueChanged->Invoke(m_Value);
}

void Dropdown::RefreshShownValue()
{
    Options* options = GetOptions();
    DropdownOption* option = NoOption();
    if (options->Count() > 0)
    {
        const int32_t index = m_Value < 0 ? 0 : (m_Value >= options->Count() ? options->Count() - 1 : m_Value);
        option = (*options)[index];
    }
    if (!Object::AreSame(m_CaptionText, nullptr))
        m_CaptionText->SetText(option->GetText() != nullptr ? option->GetText() : pravix::Str(""));
    if (!Object::AreSame(m_CaptionImage, nullptr))
    {
        m_CaptionImage->SetSprite(option->GetImage());
        m_CaptionImage->SetEnabled(!Object::AreSame(m_CaptionImage->GetSprite(), nullptr));
    }
}

void Dropdown::AddOptions(Options* options)
{
    GetOptions()->AddRange(options);
    RefreshShownValue();
}

void Dropdown::AddOptions(pravix::List<pravix::Ref<pravix::String>>* texts)
{
    for (int32_t i = 0; i < texts->Count(); i++)
        GetOptions()->Add(pravix::NewObject<DropdownOption>((*texts)[i].Get()));
    RefreshShownValue();
}

void Dropdown::AddOptions(pravix::List<pravix::Ref<Sprite>>* images)
{
    for (int32_t i = 0; i < images->Count(); i++)
        GetOptions()->Add(pravix::NewObject<DropdownOption>((*images)[i].Get()));
    RefreshShownValue();
}

void Dropdown::ClearOptions()
{
    GetOptions()->Clear();
    RefreshShownValue();
}

void Dropdown::Awake()
{
    Selectable::Awake();
    m_AlphaTweenRunner = pravix::NewObject<CoroutineTweenRunner<FloatTween>>();
    m_AlphaTweenRunner->Init(this);
    if (!Object::AreSame(m_CaptionImage, nullptr))
        m_CaptionImage->SetEnabled(!Object::AreSame(m_CaptionImage->GetSprite(), nullptr));
    if (!Object::AreSame(m_Template, nullptr))
        m_Template->GetGameObject()->SetActive(false);
}

void Dropdown::SetupTemplate()
{
    m_ValidTemplate = false;
    if (Object::AreSame(m_Template, nullptr))
    {
        Debug::WriteError(pravix::Str("The dropdown template is not assigned. The template needs to be assigned and "
                                      "must have a child GameObject with a Toggle component serving as the item."),
                          this);
        return;
    }
    GameObject* templateObject = m_Template->GetGameObject();
    templateObject->SetActive(true);
    Toggle* toggle = m_Template->GetComponentInChildren<Toggle>();
    m_ValidTemplate = true;
    const char* problem = nullptr;
    if (Object::AreSame(toggle, nullptr) || Object::AreSame(toggle->GetTransform(), m_Template))
        problem = "The dropdown template is not valid. The template must have a child GameObject with a Toggle "
                  "component serving as the item.";
    else if (Object::AreSame(pravix::As<RectTransform>(toggle->GetTransform()->GetParent()), nullptr))
        problem = "The dropdown template is not valid. The child GameObject with a Toggle component (the item) must "
                  "have a RectTransform on its parent.";
    else if (!Object::AreSame(m_ItemText, nullptr) && !IsAtOrBelow(m_ItemText, toggle->GetTransform()))
        problem = "The dropdown template is not valid. The Item Text must be on the item GameObject or children of "
                  "it.";
    else if (!Object::AreSame(m_ItemImage, nullptr) && !IsAtOrBelow(m_ItemImage, toggle->GetTransform()))
        problem = "The dropdown template is not valid. The Item Image must be on the item GameObject or children of "
                  "it.";
    if (problem != nullptr)
    {
        m_ValidTemplate = false;
        Debug::WriteError(pravix::Str(problem), m_Template);
        templateObject->SetActive(false);
        return;
    }
    auto* item = toggle->GetGameObject()->AddComponent<DropdownItem>();
    item->SetText(m_ItemText);
    item->SetImage(m_ItemImage);
    item->SetToggle(toggle);
    item->SetRectTransform(pravix::Cast<RectTransform>(toggle->GetTransform()));
    Canvas* popupCanvas = GetOrAdd<Canvas>(templateObject);
    popupCanvas->SetOverrideSorting(true);
    popupCanvas->SetSortingOrder(30000);
    GetOrAdd<GraphicRaycaster>(templateObject);
    GetOrAdd<CanvasGroup>(templateObject);
    templateObject->SetActive(false);
    m_ValidTemplate = true;
}

void Dropdown::Show()
{
    if (!IsActive() || !IsInteractable() || !Object::AreSame(m_ListObject, nullptr))
        return;
    if (!m_ValidTemplate)
    {
        SetupTemplate();
        if (!m_ValidTemplate)
            return;
    }
    auto* canvases = UiListPool<pravix::Ref<Canvas>>::Get();
    GetGameObject()->CollectComponentsInParent<Canvas>(false, canvases);
    if (canvases->Count() == 0)
    {
        UiListPool<pravix::Ref<Canvas>>::Release(canvases);
        return;
    }
    Canvas* rootCanvas = (*canvases)[0];
    UiListPool<pravix::Ref<Canvas>>::Release(canvases);

    m_Template->GetGameObject()->SetActive(true);
    m_ListObject = CreateListObject(m_Template->GetGameObject());
    m_ListObject->SetName(pravix::Str("Dropdown List"));
    m_ListObject->SetActive(true);
    auto* listRect = pravix::Cast<RectTransform>(m_ListObject->GetTransform());
    listRect->SetParent(m_Template->GetTransform()->GetParent(), false);

    DropdownItem* itemTemplate = m_ListObject->GetComponentInChildren<DropdownItem>();
    auto* content = pravix::Cast<RectTransform>(itemTemplate->GetRectTransform()->GetParent());
    itemTemplate->GetRectTransform()->GetGameObject()->SetActive(true);

    const Rect contentRect = content->GetRect();
    const Rect itemRect = itemTemplate->GetRectTransform()->GetRect();
    const Vector3 itemLocal = itemTemplate->GetRectTransform()->GetLocalPosition();
    const Vector2 itemOffset(itemLocal.x, itemLocal.y);
    const Vector2 offsetMin = Vector2::Add(Vector2::Sub(itemRect.GetMin(), contentRect.GetMin()), itemOffset);
    const Vector2 offsetMax = Vector2::Add(Vector2::Sub(itemRect.GetMax(), contentRect.GetMax()), itemOffset);
    const Vector2 itemSize = itemRect.GetSize();

    m_Items->Clear();
    Toggle* previous = nullptr;
    Options* options = GetOptions();
    for (int32_t i = 0; i < options->Count(); i++)
    {
        DropdownItem* item = AddItem((*options)[i], i == m_Value, itemTemplate, m_Items);
        if (item == nullptr)
            continue;
        Toggle* toggle = item->GetToggle();
        toggle->SetIsOn(i == m_Value);
        Dropdown* self = this;
        toggle->GetOnValueChanged()->AddListener(
            ToggleChangedEvent::Action::Create([self, toggle](bool) { self->SelectItem(toggle); }));
        if (toggle->GetIsOn())
            toggle->Select();
        if (previous != nullptr)
            LinkNavigation(previous, toggle);
        previous = toggle;
    }

    const float count = static_cast<float>(m_Items->Count());
    content->SetSizeDelta(Vector2(content->GetSizeDelta().x, itemSize.y * count + offsetMin.y - offsetMax.y));
    const float extra = listRect->GetRect().height - content->GetRect().height;
    if (extra > 0.0f)
        listRect->SetSizeDelta(Vector2(listRect->GetSizeDelta().x, listRect->GetSizeDelta().y - extra));

    KeepInsideCanvas(listRect, rootCanvas);

    for (int32_t k = 0; k < m_Items->Count(); k++)
    {
        RectTransform* rect = (*m_Items)[k]->GetRectTransform();
        rect->SetAnchorMin(Vector2(rect->GetAnchorMin().x, 0.0f));
        rect->SetAnchorMax(Vector2(rect->GetAnchorMax().x, 0.0f));
        const float y =
            offsetMin.y + itemSize.y * (count - 1.0f - static_cast<float>(k)) + itemSize.y * rect->GetPivot().y;
        rect->SetAnchoredPosition(Vector2(rect->GetAnchoredPosition().x, y));
        rect->SetSizeDelta(Vector2(rect->GetSizeDelta().x, itemSize.y));
    }

    FadeList(kFadeSeconds, 0.0f, 1.0f);
    m_Template->GetGameObject()->SetActive(false);
    itemTemplate->GetGameObject()->SetActive(false);
    m_Blocker = CreateBlocker(rootCanvas);
}

GameObject* Dropdown::CreateListObject(GameObject* templateObject)
{
    return Object::Instantiate(templateObject);
}

DropdownItem* Dropdown::CreateItem(DropdownItem* itemTemplate)
{
    return Object::Instantiate(itemTemplate);
}

DropdownItem* Dropdown::AddItem(DropdownOption* option, bool, DropdownItem* itemTemplate, ItemList* items)
{
    DropdownItem* item = CreateItem(itemTemplate);
    item->GetRectTransform()->SetParent(itemTemplate->GetRectTransform()->GetParent(), false);
    item->GetGameObject()->SetActive(true);
    const std::string index = std::to_string(items->Count());
    pravix::String* name = pravix::String::Concat(pravix::Str("Item "), pravix::Str(index.c_str()));
    if (option->GetText() != nullptr)
        name = pravix::String::Concat(pravix::String::Concat(name, pravix::Str(": ")), option->GetText());
    item->GetGameObject()->SetName(name);
    if (!Object::AreSame(item->GetToggle(), nullptr))
        item->GetToggle()->SetIsOn(false);
    if (!Object::AreSame(item->GetText(), nullptr))
        item->GetText()->SetText(option->GetText());
    if (!Object::AreSame(item->GetImage(), nullptr))
    {
        item->GetImage()->SetSprite(option->GetImage());
        item->GetImage()->SetEnabled(!Object::AreSame(option->GetImage(), nullptr));
    }
    items->Add(item);
    return item;
}

GameObject* Dropdown::CreateBlocker(Canvas* rootCanvas)
{
    auto* blocker = pravix::NewObject<GameObject>(pravix::Str("Blocker"));
    auto* rect = blocker->AddComponent<RectTransform>();
    rect->SetParent(rootCanvas->GetTransform(), false);
    rect->SetAnchorMin(Vector2(0.0f, 0.0f));
    rect->SetAnchorMax(Vector2(1.0f, 1.0f));
    rect->SetSizeDelta(Vector2(0.0f, 0.0f));
    auto* canvas = blocker->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    Canvas* listCanvas = m_ListObject->GetComponent<Canvas>();
    canvas->SetSortingLayerID(listCanvas->GetSortingLayerID());
    canvas->SetSortingOrder(listCanvas->GetSortingOrder() - 1);
    blocker->AddComponent<GraphicRaycaster>();
    blocker->AddComponent<CanvasRenderer>();
    blocker->AddComponent<Image>()->SetColor(Color::Clear());
    blocker->AddComponent<Button>()->GetOnClick()->AddListener(ButtonClickEvent::Action::Create(this, &Dropdown::Hide));
    return blocker;
}

void Dropdown::Hide()
{
    if (!Object::AreSame(m_ListObject, nullptr))
    {
        FadeList(kFadeSeconds, 0.0f);
        if (IsActive())
            StartCoroutine(DestroyListAfterDelay(kFadeSeconds).Get());
    }
    if (!Object::AreSame(m_Blocker, nullptr))
        DestroyBlocker(m_Blocker);
    m_Blocker = nullptr;
    Select();
}

pravix::Routine Dropdown::DestroyListAfterDelay(float delay)
{
    const float until = Time::GetRealtimeSinceStartup() + delay;
    while (Time::GetRealtimeSinceStartup() < until)
        co_yield nullptr;
    for (int32_t i = 0; i < m_Items->Count(); i++)
        if (!Object::AreSame((*m_Items)[i], nullptr))
            DestroyItem((*m_Items)[i]);
    m_Items->Clear();
    if (!Object::AreSame(m_ListObject, nullptr))
        DestroyListObject(m_ListObject);
    m_ListObject = nullptr;
}

void Dropdown::SelectItem(Toggle* toggle)
{
    if (!toggle->GetIsOn())
        toggle->SetIsOn(true);
    Transform* own = toggle->GetTransform();
    Transform* parent = own->GetParent();
    int32_t index = -1;
    for (int32_t i = 0; i < parent->GetChildCount(); i++)
        if (Object::AreSame(parent->GetChild(i), own))
            index = i - 1;
    if (index < 0)
        return;
    SetValue(index);
    Hide();
}

void Dropdown::FadeList(float duration, float to)
{
    CanvasGroup* group = m_ListObject->GetComponent<CanvasGroup>();
    FadeList(duration, group->GetAlpha(), to);
}

void Dropdown::FadeList(float duration, float from, float to)
{
    if (to == from)
        return;
    FloatTween tween;
    tween.SetDuration(duration);
    tween.SetStartValue(from);
    tween.SetTargetValue(to);
    Dropdown* self = this;
    tween.AddChangeListener(EventAction<float>::Create([self](float alpha) { self->SetListAlpha(alpha); }));
    tween.SetIgnoreTimeScale(true);
    m_AlphaTweenRunner->StartTween(tween);
}

void Dropdown::SetListAlpha(float alpha)
{
    if (!Object::AreSame(m_ListObject, nullptr))
        m_ListObject->GetComponent<CanvasGroup>()->SetAlpha(alpha);
}
} // namespace TessalyEngine::UI
