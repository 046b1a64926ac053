#pragma once
#include <vector>

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"

// One clip of the stack: the part of the display it leaves visible, and where its own (0, 0) lies, both
// in display coordinates.
struct GUIClip
{
    Rectf visibleRect;
    Vector2f origin;
    Vector2f scrollOffset;
    Vector2f renderOffset;
    bool resetOffset;
};

// The nested clip rectangles of one GUI pass, from the display's area inwards, and the GUI matrix.
// Main thread.
class GUIClipStack
{
public:
    // A pass starts with the display's area as the base clip.
    void Begin(const Rectf& displayRect);
    // The rectangle is in the innermost clip's coordinates, or the display's when resetOffset is set;
    // what it shows is cut to the innermost clip, and its coordinates start at its corner moved by the
    // scroll offset. Outside a pass there is nothing to push onto: logged, nothing pushed.
    void Push(const Rectf& rect, const Vector2f& scrollOffset, const Vector2f& renderOffset, bool resetOffset);
    // The base clip is never popped: logged, nothing popped.
    void Pop();
    // Reports a pass that pushed more than it popped or tried to pop more than it pushed, and empties
    // the stack.
    void End();

    // Null outside a pass.
    const GUIClip* GetTopClip() const { return m_Clips.empty() ? nullptr : &m_Clips.back(); }
    // A point of display coordinates in the innermost clip's coordinates, and back.
    Vector2f Clip(const Vector2f& displayPoint) const;
    Vector2f Unclip(const Vector2f& clipPoint) const;

    // A matrix without an inverse is refused with a log and changes nothing.
    bool SetMatrix(const Matrix4x4f& matrix);
    const Matrix4x4f& GetMatrix() const { return m_Matrix; }

private:
    std::vector<GUIClip> m_Clips;
    bool m_PoppedTooOften = false;
    Matrix4x4f m_Matrix = Matrix4x4f::identity;
};
