#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/Color.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Sprite.h"
#include "managed/engine/SpriteRenderer.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"
#include "managed/game/input/touch/HelmTouch.h"
#include "managed/game/input/touch/HelmTouchLayout.h"

namespace Game
{
// The shape a touch sprite is hit-tested and outlined by; any value but 0 is a rectangle.
enum class HelmTouchSpriteShape : int32_t
{
    Circle = 0,
    Rectangle = 1,
};

// The look of an on-screen touch control: one sprite on a game object of its own under the control, with a
// released and a pressed sprite and colour, and a size in percent of the view or in pixels. Edited inside
// its owner; the owner creates, refreshes every frame and deletes it. Main thread.
class HelmTouchSprite : public pravix::Object
{
    PRAVIX_OBJECT(HelmTouchSprite, pravix::Object)
public:
    HelmTouchSprite() = default;
    explicit HelmTouchSprite(float size) : size(size, size) {}

    void Create(pravix::String* name, TessalyEngine::Transform* parent, int32_t sortingOrder);
    // The object goes at the end of the frame.
    void Delete();
    // Swaps the sprite and rescales when dirty or forced; the colour fades towards the look's on every call.
    void Refresh(bool force = false);
    // A rectangle's edge is inside, a circle's outside.
    bool ContainsPoint(TessalyEngine::Vector2 point);
    bool ContainsTouch(HelmTouch* touch);
    void DrawGizmo(TessalyEngine::Vector3 position, TessalyEngine::Color color);

    static TessalyEngine::GameObject* MakeSpriteObject(pravix::String* name, TessalyEngine::Transform* parent);
    static TessalyEngine::SpriteRenderer* AddSpriteRenderer(TessalyEngine::GameObject* object,
                                                            TessalyEngine::Sprite* sprite, int32_t sortingOrder);
    static void ScaleInPixels(TessalyEngine::GameObject* object, TessalyEngine::SpriteRenderer* renderer,
                              TessalyEngine::Vector2 pixels);
    void ScaleInPercent(TessalyEngine::GameObject* object, TessalyEngine::SpriteRenderer* renderer,
                        TessalyEngine::Vector2 percent);

    TessalyEngine::Sprite* ReleasedSprite() const { return releasedSprite; }
    void SetReleasedSprite(TessalyEngine::Sprite* sprite);
    TessalyEngine::Sprite* PressedSprite() const { return pressedSprite; }
    void SetPressedSprite(TessalyEngine::Sprite* sprite);
    void SetBothSprites(TessalyEngine::Sprite* sprite);
    TessalyEngine::Color ReleasedColor() const { return releasedColor; }
    void SetReleasedColor(TessalyEngine::Color color);
    TessalyEngine::Color PressedColor() const { return pressedColor; }
    void SetPressedColor(TessalyEngine::Color color);
    HelmTouchSpriteShape Shape() const { return static_cast<HelmTouchSpriteShape>(shape); }
    void SetShape(HelmTouchSpriteShape value);
    HelmTouchUnit SizeUnit() const { return static_cast<HelmTouchUnit>(sizeUnit); }
    void SetSizeUnit(HelmTouchUnit unit);
    TessalyEngine::Vector2 Size() const { return size; }
    void SetSize(TessalyEngine::Vector2 value);
    bool Pressed() const { return m_Pressed; }
    void SetPressed(bool value);
    bool Dirty() const { return m_Dirty; }
    void SetDirty(bool value) { m_Dirty = value; }
    bool Created() const { return m_Created; }
    void SetCreated(bool value) { m_Created = value; }
    TessalyEngine::Vector2 WorldSize() const { return m_WorldSize; }
    // The origin without a live sprite object; setting it then does nothing.
    TessalyEngine::Vector3 Position();
    void SetPosition(TessalyEngine::Vector3 position);

    // Stored with the owner.
    PRAVIX_FIELD(releasedSprite, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Sprite>);
    PRAVIX_FIELD(pressedSprite, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Sprite>);
    PRAVIX_FIELD(releasedColor, pravix::kFieldPublic, TessalyEngine::Color) = TessalyEngine::Color(1.0f, 1.0f, 1.0f,
                                                                                                   0.5f);
    PRAVIX_FIELD(pressedColor, pravix::kFieldPublic, TessalyEngine::Color) = TessalyEngine::Color(1.0f, 1.0f, 1.0f,
                                                                                                  1.0f);
    PRAVIX_FIELD(shape, pravix::kFieldPublic, int32_t) = static_cast<int32_t>(HelmTouchSpriteShape::Circle);
    PRAVIX_FIELD(sizeUnit, pravix::kFieldPublic, int32_t) = static_cast<int32_t>(HelmTouchUnit::Percent);
    PRAVIX_FIELD(size, pravix::kFieldPublic, TessalyEngine::Vector2) = TessalyEngine::Vector2(10.0f, 10.0f);
    PRAVIX_FIELD(keepAspect, pravix::kFieldPublic, bool) = true;

private:
    TessalyEngine::Vector2 m_WorldSize;
    pravix::Ref<TessalyEngine::GameObject> m_SpriteObject;
    pravix::Ref<TessalyEngine::SpriteRenderer> m_SpriteRenderer;
    bool m_Pressed = false;
    bool m_Dirty = false;
    bool m_Created = false;
};
} // namespace Game
