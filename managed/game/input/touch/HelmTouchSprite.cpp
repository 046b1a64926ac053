#include "managed/game/input/touch/HelmTouchSprite.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Material.h"
#include "managed/engine/Shader.h"
#include "managed/engine/Time.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/touch/HelmTouchManager.h"
#include "managed/game/input/ui/HelmUtility.h"

GAME_CLASS(HelmTouchSprite, pravix::Object)
{
    // Stored inside the control that shows it.
    c.Flags(pravix::kTypeSerializable);
}

namespace Game
{
using TessalyEngine::Color;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

namespace
{
bool Live(TessalyEngine::Object* object)
{
    return TessalyEngine::Object::IsAlive(object);
}
} // namespace

void HelmTouchSprite::Create(pravix::String* name, TessalyEngine::Transform* parent, int32_t sortingOrder)
{
    m_SpriteObject = MakeSpriteObject(name, parent);
    m_SpriteRenderer = AddSpriteRenderer(m_SpriteObject, releasedSprite, sortingOrder);
    m_SpriteRenderer->SetColor(releasedColor);
    m_Created = true;
}

void HelmTouchSprite::Delete()
{
    m_Created = false;
    TessalyEngine::Object::Destroy(m_SpriteObject.Get());
}

TessalyEngine::GameObject* HelmTouchSprite::MakeSpriteObject(pravix::String* name, TessalyEngine::Transform* parent)
{
    auto* object = pravix::NewObject<TessalyEngine::GameObject>(name);
    TessalyEngine::Transform* transform = object->GetTransform();
    transform->SetParentProperty(parent);
    transform->SetLocalPosition(Vector3(0.0f, 0.0f, 0.0f));
    transform->SetLocalScale(Vector3(1.0f, 1.0f, 1.0f));
    object->SetLayer(parent->GetGameObject()->GetLayer());
    return object;
}

TessalyEngine::SpriteRenderer* HelmTouchSprite::AddSpriteRenderer(TessalyEngine::GameObject* object,
                                                                  TessalyEngine::Sprite* sprite, int32_t sortingOrder)
{
    auto* renderer = object->AddComponent<TessalyEngine::SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSortingOrder(sortingOrder);
    // Without the shader in the build a new material would raise and leave the control half made; the
    // renderer's own material still draws the sprite.
    TessalyEngine::Shader* shader = TessalyEngine::Shader::Find(pravix::Literal<"Helm/Touch Sprite">());
    if (!Live(shader))
        return renderer;
    auto* material = pravix::NewObject<TessalyEngine::Material>(shader);
    renderer->SetSharedMaterial(material);
    material->SetFloat(pravix::Literal<"_PixelSnap">(), 1.0f);
    return renderer;
}

void HelmTouchSprite::ScaleInPixels(TessalyEngine::GameObject* object, TessalyEngine::SpriteRenderer* renderer,
                                    Vector2 pixels)
{
    if (!Live(object) || !Live(renderer) || !Live(renderer->GetSprite()))
        return;
    TessalyEngine::Sprite* sprite = renderer->GetSprite();
    const TessalyEngine::Rect rect = sprite->GetRect();
    const float boundsWidth = sprite->GetBounds().GetSize().x;
    const float perPixel = HelmTouchManager::PixelToWorldUnits() * rect.width / boundsWidth;
    object->GetTransform()->SetLocalScale(
        Vector3(pixels.x * perPixel / rect.width, pixels.y * perPixel / rect.height, 0.0f));
}

void HelmTouchSprite::ScaleInPercent(TessalyEngine::GameObject* object, TessalyEngine::SpriteRenderer* renderer,
                                     Vector2 percent)
{
    if (!Live(object) || !Live(renderer) || !Live(renderer->GetSprite()))
        return;
    const Vector3 bounds = renderer->GetSprite()->GetBounds().GetSize();
    const Vector3 perPercent = HelmTouchManager::PercentVectorToWorld();
    float ux = perPercent.x;
    float uy = perPercent.y;
    if (keepAspect)
        ux = uy = ux < uy ? ux : uy;
    object->GetTransform()->SetLocalScale(Vector3(percent.x * ux / bounds.x, percent.y * uy / bounds.y, 0.0f));
}

void HelmTouchSprite::Refresh(bool force)
{
    if (m_Dirty || force)
    {
        if (Live(m_SpriteRenderer.Get()))
            m_SpriteRenderer->SetSprite(m_Pressed ? pressedSprite : releasedSprite);
        if (SizeUnit() == HelmTouchUnit::Pixels)
        {
            const Vector2 pixels = HelmTouchLayout::RoundVector(size);
            ScaleInPixels(m_SpriteObject, m_SpriteRenderer, pixels);
            m_WorldSize = Vector2::MulScalar(pixels, HelmTouchManager::PixelToWorldUnits());
        }
        else
        {
            ScaleInPercent(m_SpriteObject, m_SpriteRenderer, size);
            const Vector3 perPercent = HelmTouchManager::PercentVectorToWorld();
            m_WorldSize = keepAspect ? Vector2::MulScalar(size, HelmTouchManager::PercentToWorldUnits())
                                     : Vector2(size.x * perPercent.x, size.y * perPercent.y);
        }
        m_Dirty = false;
    }
    if (!Live(m_SpriteRenderer.Get()))
        return;
    const Color target = m_Pressed ? pressedColor : releasedColor;
    const Color current = m_SpriteRenderer->GetColor();
    if (Color::NotEqual(current, target))
        m_SpriteRenderer->SetColor(
            HelmUtility::MoveColorTowards(current, target, TessalyEngine::Time::GetDeltaTime() * 5.0f));
}

bool HelmTouchSprite::ContainsPoint(Vector2 point)
{
    const Vector3 centre = Position();
    if (Shape() != HelmTouchSpriteShape::Circle)
        return 2.0f * HelmUtility::Abs(point.x - centre.x) <= m_WorldSize.x &&
               2.0f * HelmUtility::Abs(point.y - centre.y) <= m_WorldSize.y;
    const float dx = (point.x - centre.x) / m_WorldSize.x;
    const float dy = (point.y - centre.y) / m_WorldSize.y;
    return dx * dx + dy * dy < 0.25f;
}

bool HelmTouchSprite::ContainsTouch(HelmTouch* touch)
{
    const Vector3 point = HelmTouchManager::ScreenPointToWorld(touch->position);
    return ContainsPoint(Vector2(point.x, point.y));
}

void HelmTouchSprite::DrawGizmo(Vector3 position, Color color)
{
    if (Shape() != HelmTouchSpriteShape::Circle)
        HelmUtility::GizmoRect(Vector2(position.x, position.y), m_WorldSize, color);
    else
        HelmUtility::GizmoOval(Vector2(position.x, position.y), m_WorldSize, color);
}

void HelmTouchSprite::SetReleasedSprite(TessalyEngine::Sprite* sprite)
{
    if (TessalyEngine::Object::AreDifferent(releasedSprite, sprite))
    {
        releasedSprite = sprite;
        m_Dirty = true;
    }
}

void HelmTouchSprite::SetPressedSprite(TessalyEngine::Sprite* sprite)
{
    if (TessalyEngine::Object::AreDifferent(pressedSprite, sprite))
    {
        pressedSprite = sprite;
        m_Dirty = true;
    }
}

void HelmTouchSprite::SetBothSprites(TessalyEngine::Sprite* sprite)
{
    SetReleasedSprite(sprite);
    SetPressedSprite(sprite);
}

void HelmTouchSprite::SetReleasedColor(Color color)
{
    if (Color::NotEqual(releasedColor, color))
    {
        releasedColor = color;
        m_Dirty = true;
    }
}

void HelmTouchSprite::SetPressedColor(Color color)
{
    if (Color::NotEqual(pressedColor, color))
    {
        pressedColor = color;
        m_Dirty = true;
    }
}

void HelmTouchSprite::SetShape(HelmTouchSpriteShape value)
{
    if (static_cast<int32_t>(value) != shape)
    {
        shape = static_cast<int32_t>(value);
        m_Dirty = true;
    }
}

void HelmTouchSprite::SetSizeUnit(HelmTouchUnit unit)
{
    if (static_cast<int32_t>(unit) != sizeUnit)
    {
        sizeUnit = static_cast<int32_t>(unit);
        m_Dirty = true;
    }
}

void HelmTouchSprite::SetSize(Vector2 value)
{
    if (Vector2::NotEqual(size, value))
    {
        size = value;
        m_Dirty = true;
    }
}

void HelmTouchSprite::SetPressed(bool value)
{
    if (value != m_Pressed)
    {
        m_Pressed = value;
        m_Dirty = true;
    }
}

Vector3 HelmTouchSprite::Position()
{
    if (!Live(m_SpriteObject.Get()))
        return Vector3(0.0f, 0.0f, 0.0f);
    return m_SpriteObject->GetTransform()->GetPosition();
}

void HelmTouchSprite::SetPosition(Vector3 position)
{
    if (Live(m_SpriteObject.Get()))
        m_SpriteObject->GetTransform()->SetPosition(position);
}
} // namespace Game
