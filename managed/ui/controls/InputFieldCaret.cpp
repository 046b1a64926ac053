// The input field's caret object: one quad for the caret, or a rectangle per line of the selection,
// laid over the label through the label's cursor records.
#include <algorithm>
#include <cmath>

#include "managed/engine/Canvas.h"
#include "managed/engine/Display.h"
#include "managed/engine/Mesh.h"
#include "managed/engine/Screen.h"
#include "managed/engine/Texture2D.h"
#include "managed/engine/Time.h"
#include "managed/ui/canvas/CanvasUpdateRegistry.h"
#include "managed/ui/controls/InputField.h"
#include "managed/ui/geometry/VertexHelper.h"
#include "managed/ui/layout/LayoutElement.h"

namespace TessalyEngine::UI
{
void InputField::MarkGeometryDirty()
{
    CanvasUpdateRegistry::RegisterForGraphicRebuild(this);
}

void InputField::Rebuild(CanvasUpdateStage stage)
{
    if (stage == CanvasUpdateStage::LateBeforeRender)
        UpdateGeometry();
}

void InputField::UpdateGeometry()
{
    if (!ShouldHideMobileInput())
        return;
    if (m_CaretRenderer == nullptr && m_TextComponent != nullptr)
    {
        auto* caret = pravix::NewObject<GameObject>(
            pravix::String::Concat(GetTransform()->GetName(), pravix::Str(" Input Caret")));
        caret->SetHideFlags(static_cast<HideFlags>(kDontSaveInEditor | kDontSaveInBuild | kDontUnloadUnusedAsset));
        caret->GetTransform()->SetParent(m_TextComponent->GetTransform()->GetParent());
        caret->GetTransform()->SetAsFirstSibling();
        caret->SetLayer(GetGameObject()->GetLayer());
        m_CaretRect = caret->AddComponent<RectTransform>();
        m_CaretRenderer = caret->AddComponent<CanvasRenderer>();
        m_CaretRenderer->SetMaterial(UiGraphicBase::GetStandardMaterial(), Texture2D::GetWhiteTexture());
        caret->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
        AlignCaretObject();
    }
    if (m_CaretRenderer == nullptr)
        return;
    if (m_Mesh == nullptr)
        m_Mesh = pravix::NewObject<Mesh>();
    FillMesh(m_Mesh);
    m_CaretRenderer->SetMesh(m_Mesh);
}

void InputField::AlignCaretObject()
{
    if (m_TextComponent == nullptr || m_CaretRect == nullptr)
        return;
    RectTransform* label = m_TextComponent->GetRectTransform();
    RectTransform* caret = m_CaretRect;
    const bool rotated = Quaternion::NotEqual(caret->GetLocalRotation(), label->GetLocalRotation());
    if (!Vector3::NotEqual(caret->GetLocalPosition(), label->GetLocalPosition()) && !rotated &&
        !Vector3::NotEqual(caret->GetLocalScale(), label->GetLocalScale()) &&
        !Vector2::NotEqual(caret->GetAnchorMin(), label->GetAnchorMin()) &&
        !Vector2::NotEqual(caret->GetAnchorMax(), label->GetAnchorMax()) &&
        !Vector2::NotEqual(caret->GetAnchoredPosition(), label->GetAnchoredPosition()) &&
        !Vector2::NotEqual(caret->GetSizeDelta(), label->GetSizeDelta()) &&
        !Vector2::NotEqual(caret->GetPivot(), label->GetPivot()))
        return;
    caret->SetLocalPosition(label->GetLocalPosition());
    caret->SetLocalRotation(label->GetLocalRotation());
    caret->SetLocalScale(label->GetLocalScale());
    caret->SetAnchorMin(label->GetAnchorMin());
    caret->SetAnchorMax(label->GetAnchorMax());
    caret->SetAnchoredPosition(label->GetAnchoredPosition());
    caret->SetSizeDelta(label->GetSizeDelta());
    caret->SetPivot(label->GetPivot());
}

void InputField::FillMesh(Mesh* mesh)
{
    pravix::Ref<VertexHelper> builder = pravix::NewObject<VertexHelper>();
    if (IsFocused())
    {
        const Vector2 offset = m_TextComponent->PixelAdjustPoint(Vector2(0.0f, 0.0f));
        if (!HasSelection())
            BuildCaret(builder, offset);
        else
            BuildSelectionHighlight(builder, offset);
    }
    builder->WriteToMesh(mesh);
    builder->Dispose();
}

void InputField::BuildCaret(VertexHelper* builder, Vector2 offset)
{
    if (!m_CaretVisible)
        return;
    const int32_t index = std::max(0, GetCaretPositionInternal() - m_DrawStart);
    TextGenerator* generator = m_TextComponent->GetCachedTextGenerator();
    if (generator == nullptr || generator->GetLineCount() == 0)
        return;
    const float ppu = m_TextComponent->GetPixelsPerUnit();
    float x = index < generator->GetCharacterCount() ? (*generator->GetCharacters())[index].cursorPos.x : 0.0f;
    x = std::min(x / ppu, m_TextComponent->GetRectTransform()->GetRect().GetXMax());
    const UILineInfo& line = (*generator->GetLines())[LineOfCharacter(index, generator)];
    const float top = line.topY / ppu;
    const float height = static_cast<float>(line.height) / ppu;
    const auto width = static_cast<float>(m_CaretWidth);
    const Vector2 corners[4] = {Vector2(x, top - height), Vector2(x + width, top - height), Vector2(x + width, top),
                                Vector2(x, top)};
    UIVertex quad[4];
    for (int32_t i = 0; i < 4; i++)
    {
        quad[i] = UIVertex::simpleVert;
        quad[i].uv0 = Vector2(0.0f, 0.0f);
        quad[i].color = Color32::FromColor(GetCaretColor());
        quad[i].position = Vector3(corners[i].x + offset.x, corners[i].y + offset.y, 0.0f);
    }
    builder->AddUIVertexQuad(quad);

    int32_t screenHeight = Screen::GetHeight();
    const int32_t display =
        m_TextComponent->GetCanvas() != nullptr ? m_TextComponent->GetCanvas()->GetTargetDisplay() : 0;
    if (display > 0)
    {
        Display::DisplayArray* displays = Display::GetDisplays();
        if (displays != nullptr && display < displays->Length())
            screenHeight = displays->Data()[display]->GetRenderingHeight();
    }
    if (UiInputSource* source = GetInputSource())
        source->SetCompositionCursorPos(Vector2(x, static_cast<float>(screenHeight) - top));
}

void InputField::BuildSelectionHighlight(VertexHelper* builder, Vector2 offset)
{
    int32_t from = std::max(0, GetCaretPositionInternal() - m_DrawStart);
    int32_t to = std::max(0, GetCaretSelectPositionInternal() - m_DrawStart);
    if (from > to)
        std::swap(from, to);
    const int32_t last = to - 1;
    TextGenerator* generator = m_TextComponent->GetCachedTextGenerator();
    if (generator == nullptr || generator->GetLineCount() <= 0)
        return;
    const float ppu = m_TextComponent->GetPixelsPerUnit();
    const Rect box = m_TextComponent->GetRectTransform()->GetRect();
    pravix::List<UICharInfo>& characters = *generator->GetCharacters();
    pravix::List<UILineInfo>& lines = *generator->GetLines();
    int32_t line = LineOfCharacter(from, generator);
    int32_t lineEnd = LineEndPosition(generator, line);
    UIVertex vertex = UIVertex::simpleVert;
    vertex.uv0 = Vector2(0.0f, 0.0f);
    vertex.color = Color32::FromColor(m_SelectionColor);
    const int32_t count = generator->GetCharacterCount();
    for (int32_t c = from; c <= last && c < count; c++)
    {
        if (c != lineEnd && c != last)
            continue;
        const float left = characters[from].cursorPos.x / ppu;
        const float top = lines[std::min(line, lines.Count() - 1)].topY / ppu;
        float right = (characters[c].cursorPos.x + characters[c].charWidth) / ppu;
        const float bottom = top - static_cast<float>(lines[std::min(line, lines.Count() - 1)].height) / ppu;
        if (right > box.GetXMax() || right < box.GetXMin())
            right = box.GetXMax();
        const int32_t first = builder->GetVertexCount();
        for (const Vector2 corner :
             {Vector2(left, bottom), Vector2(right, bottom), Vector2(right, top), Vector2(left, top)})
        {
            vertex.position = Vector3(corner.x + offset.x, corner.y + offset.y, 0.0f);
            builder->AddVert(vertex);
        }
        builder->AddTriangle(first, first + 1, first + 2);
        builder->AddTriangle(first + 2, first + 3, first);
        from = c + 1;
        line++;
        lineEnd = LineEndPosition(generator, line);
    }
}

void InputField::SetCaretVisible()
{
    if (!IsFocused())
        return;
    m_CaretVisible = true;
    m_BlinkStartTime = Time::GetUnscaledTime();
    SetCaretActive();
}

void InputField::SetCaretActive()
{
    if (!IsFocused())
        return;
    if (m_CaretBlinkRate > 0.0f)
    {
        if (!m_BlinkRunning)
        {
            pravix::Routine routine = CaretBlink();
            StartCoroutine(routine.Get());
        }
    }
    else
        m_CaretVisible = true;
}

pravix::Routine InputField::CaretBlink()
{
    m_BlinkRunning = true;
    m_CaretVisible = true;
    co_yield nullptr;
    while (IsFocused() && m_CaretBlinkRate > 0.0f)
    {
        const float period = 1.0f / m_CaretBlinkRate;
        const bool on = std::fmod(Time::GetUnscaledTime() - m_BlinkStartTime, period) < period * 0.5f;
        if (on != m_CaretVisible)
        {
            m_CaretVisible = on;
            if (!HasSelection())
                MarkGeometryDirty();
        }
        co_yield nullptr;
    }
    m_BlinkRunning = false;
}
} // namespace TessalyEngine::UI
