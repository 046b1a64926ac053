#include "Runtime/IMGUI/Events/GUIClipStack.h"

#include <algorithm>

#include "Runtime/Core/Logging/LogAssert.h"

namespace guiclipstackdetail
{
Rectf Intersect(const Rectf& a, const Rectf& b)
{
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::min(a.y + a.height, b.y + b.height);
    return Rectf(left, top, std::max(right - left, 0.0f), std::max(bottom - top, 0.0f));
}
} // namespace guiclipstackdetail

void GUIClipStack::Begin(const Rectf& displayRect)
{
    m_Clips.clear();
    m_Clips.push_back(GUIClip{displayRect, Vector2f(displayRect.x, displayRect.y), Vector2f(0.0f, 0.0f),
                              Vector2f(0.0f, 0.0f), false});
    m_PoppedTooOften = false;
}

void GUIClipStack::Push(const Rectf& rect, const Vector2f& scrollOffset, const Vector2f& renderOffset, bool resetOffset)
{
    if (m_Clips.empty())
    {
        ErrorString("GUIClip pushing empty stack not allowed.");
        return;
    }
    const GUIClip& enclosing = m_Clips.back();
    const Vector2f base = resetOffset ? Vector2f(0.0f, 0.0f) : enclosing.origin;
    const Rectf placed(base.x + rect.x, base.y + rect.y, rect.width, rect.height);
    const Vector2f origin(placed.x + scrollOffset.x, placed.y + scrollOffset.y);
    m_Clips.push_back(GUIClip{guiclipstackdetail::Intersect(enclosing.visibleRect, placed), origin, scrollOffset,
                              renderOffset, resetOffset});
}

void GUIClipStack::Pop()
{
    if (m_Clips.size() < 2)
    {
        ErrorString("Invalid GUIClip stack popping");
        m_PoppedTooOften = true;
        return;
    }
    m_Clips.pop_back();
}

void GUIClipStack::End()
{
    if (m_Clips.size() > 1)
        ErrorString("GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced)");
    else if (m_PoppedTooOften)
        ErrorString("GUI Error: You are popping more GUIClips than you are pushing. Make sure they are balanced)");
    m_Clips.clear();
    m_PoppedTooOften = false;
}

Vector2f GUIClipStack::Clip(const Vector2f& displayPoint) const
{
    if (m_Clips.empty())
        return displayPoint;
    const Vector2f& origin = m_Clips.back().origin;
    return Vector2f(displayPoint.x - origin.x, displayPoint.y - origin.y);
}

Vector2f GUIClipStack::Unclip(const Vector2f& clipPoint) const
{
    if (m_Clips.empty())
        return clipPoint;
    const Vector2f& origin = m_Clips.back().origin;
    return Vector2f(clipPoint.x + origin.x, clipPoint.y + origin.y);
}

bool GUIClipStack::SetMatrix(const Matrix4x4f& matrix)
{
    Matrix4x4f inverse;
    if (!Matrix4x4f::InvertGeneral(matrix, inverse))
    {
        ErrorString("Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be invertible. Did you "
                    "scale by 0 on Z-axis?");
        return false;
    }
    m_Matrix = matrix;
    return true;
}
