// Placing the input field's caret with the pointer, and dragging a selection, beyond the box too.
#include <cmath>

#include "managed/engine/Camera.h"
#include "managed/engine/Canvas.h"
#include "managed/engine/RectTransformUtility.h"
#include "managed/engine/Time.h"
#include "managed/ui/controls/InputField.h"
#include "managed/ui/system/EventSystem.h"

namespace TessalyEngine::UI
{
int32_t InputField::LineAtPosition(Vector2 point, TextGenerator* generator)
{
    if (!IsMultiLine())
        return 0;
    const float y = point.y * m_TextComponent->GetPixelsPerUnit();
    pravix::List<UILineInfo>& lines = *generator->GetLines();
    float lastBottom = 0.0f;
    for (int32_t i = 0; i < lines.Count(); i++)
    {
        const float top = lines[i].topY;
        const float bottom = top - static_cast<float>(lines[i].height);
        if (y > top)
            return y > top - 0.5f * (top - lastBottom) ? i - 1 : i;
        if (y > bottom)
            return i;
        lastBottom = bottom;
    }
    return lines.Count();
}

int32_t InputField::CharacterIndexAtPosition(Vector2 point)
{
    TextGenerator* generator = m_TextComponent->GetCachedTextGenerator();
    if (generator->GetLineCount() == 0)
        return 0;
    const int32_t line = LineAtPosition(point, generator);
    if (line < 0)
        return 0;
    if (line >= generator->GetLineCount())
        return generator->GetCharacterCountVisible();
    const float ppu = m_TextComponent->GetPixelsPerUnit();
    pravix::List<UICharInfo>& characters = *generator->GetCharacters();
    const int32_t end = LineEndPosition(generator, line);
    for (int32_t i = (*generator->GetLines())[line].startCharIdx; i < end && i < generator->GetCharacterCountVisible();
         i++)
    {
        const Vector2 cursor(characters[i].cursorPos.x / ppu, characters[i].cursorPos.y / ppu);
        if (point.x - cursor.x < cursor.x + characters[i].charWidth / ppu - point.x)
            return i;
    }
    return end;
}

bool InputField::MayDrag(PointerEventRecord* record)
{
    return IsActive() && IsInteractable() && record->GetButton() == PointerButton::Left && m_TextComponent != nullptr &&
           m_Keyboard == nullptr;
}

void InputField::HandleBeginDrag(PointerEventRecord* record)
{
    if (MayDrag(record))
        m_UpdateDrag = true;
}

void InputField::HandleEndDrag(PointerEventRecord* record)
{
    if (MayDrag(record))
        m_UpdateDrag = false;
}

void InputField::HandleDrag(PointerEventRecord* record)
{
    if (!MayDrag(record))
        return;
    RectTransform* label = m_TextComponent->GetRectTransform();
    Vector2 local;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(label, record->GetScreenPosition(),
                                                             record->GetPressEventCamera(), local);
    SetCaretSelectPositionInternal(CharacterIndexAtPosition(local) + m_DrawStart);
    MarkGeometryDirty();
    m_DragPositionOutOfBounds = !RectTransformUtility::RectangleContainsScreenPoint(label, record->GetScreenPosition(),
                                                                                    record->GetPressEventCamera());
    if (m_DragPositionOutOfBounds && !m_DragRunning)
    {
        pravix::Routine routine = DragOutsideRect(record);
        StartCoroutine(routine.Get());
    }
    record->Use();
}

pravix::Routine InputField::DragOutsideRect(PointerEventRecord* record)
{
    m_DragRunning = true;
    while (m_UpdateDrag && m_DragPositionOutOfBounds)
    {
        RectTransform* label = m_TextComponent->GetRectTransform();
        Vector2 local;
        RectTransformUtility::ScreenPointToLocalPointInRectangle(label, record->GetScreenPosition(),
                                                                 record->GetPressEventCamera(), local);
        const Rect box = label->GetRect();
        if (IsMultiLine())
        {
            if (local.y > box.GetYMax())
                MoveUp(true, true);
            else if (local.y < box.GetYMin())
                MoveDown(true, true);
        }
        else if (local.x < box.GetXMin())
            MoveLeft(true, false);
        else if (local.x > box.GetXMax())
            MoveRight(true, false);
        UpdateLabel();
        const float until = Time::GetRealtimeSinceStartup() + (IsMultiLine() ? 0.1f : 0.05f);
        while (Time::GetRealtimeSinceStartup() < until)
            co_yield nullptr;
    }
    m_DragRunning = false;
}

void InputField::HandlePointerDown(PointerEventRecord* record)
{
    if (!MayDrag(record))
        return;
    if (EventSystem* system = EventSystem::GetCurrent())
        system->SetSelected(GetGameObject(), record);
    const bool wasFocused = IsFocused();
    Selectable::HandlePointerDown(record);
    if (TouchScreenKeyboard::GetIsSupported() && (m_Keyboard == nullptr || !m_Keyboard->GetActive()))
    {
        HandleSelect(record);
        return;
    }
    if (wasFocused)
    {
        Vector2 local;
        RectTransformUtility::ScreenPointToLocalPointInRectangle(
            m_TextComponent->GetRectTransform(), record->GetPressPosition(), record->GetPressEventCamera(), local);
        const int32_t index = CharacterIndexAtPosition(local) + m_DrawStart;
        SetCaretPositionInternal(index);
        SetCaretSelectPositionInternal(index);
    }
    UpdateLabel();
    record->Use();
}

Vector2 InputField::ScreenToLocal(Vector2 screen)
{
    Canvas* canvas = m_TextComponent->GetCanvas();
    if (canvas == nullptr)
        return screen;
    Transform* label = m_TextComponent->GetTransform();
    Vector3 local;
    if (canvas->GetRenderMode() == kRenderModeScreenSpaceOverlay)
        local = label->InverseTransformPoint(Vector3(screen.x, screen.y, 0.0f));
    else if (auto* camera = pravix::Cast<Camera>(canvas->GetWorldCamera()))
    {
        const Ray ray = camera->ScreenPointToRay(Vector3(screen.x, screen.y, 0.0f));
        const Vector3 normal = label->GetForward();
        const float along = Vector3::DotProduct(ray.direction, normal);
        // A ray along the plane meets it nowhere; take its origin.
        const float distance =
            std::abs(along) < 1e-6f
                ? 0.0f
                : Vector3::DotProduct(Vector3::Sub(label->GetPosition(), ray.origin), normal) / along;
        const Vector3 hit(ray.origin.x + ray.direction.x * distance, ray.origin.y + ray.direction.y * distance,
                          ray.origin.z + ray.direction.z * distance);
        local = label->InverseTransformPoint(hit);
    }
    return Vector2(local.x, local.y);
}

float InputField::GetPreferredWidth()
{
    if (m_TextComponent == nullptr)
        return 0.0f;
    const TextGenerationSettings settings = m_TextComponent->GetGenerationSettings(Vector2(0.0f, 0.0f));
    return m_TextComponent->GetCachedTextGeneratorForLayout()->GetPreferredWidth(m_Text, settings) /
           m_TextComponent->GetPixelsPerUnit();
}

float InputField::GetPreferredHeight()
{
    if (m_TextComponent == nullptr)
        return 0.0f;
    const TextGenerationSettings settings = m_TextComponent->GetGenerationSettings(
        Vector2(m_TextComponent->GetRectTransform()->GetRect().GetSize().x, 0.0f));
    return m_TextComponent->GetCachedTextGeneratorForLayout()->GetPreferredHeight(m_Text, settings) /
           m_TextComponent->GetPixelsPerUnit();
}
} // namespace TessalyEngine::UI
