#pragma once
#include <cstdint>

#include "managed/engine/AnimationCurve.h"
#include "managed/engine/Color.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Texture2D.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector2.h"
#include "managed/game/uitoolkit/callbacks/EventDelegate.h"

namespace Game
{
class KiteTexture;
class KiteWidget;
class UICamera;

// On a texture widget that takes pointer events: paints a palette the widget's size (hue along x, black at
// the bottom, full colour halfway up, white at the top) and picks the colour under the pointer, at a
// position panned by the controller, or nearest a colour asked for in code.
class KiteColorPicker : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteColorPicker, TessalyEngine::PravixBehaviour)
public:
    KiteColorPicker();

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, OnDestroy);
    PRAVIX_MESSAGE(void, OnPress, bool pressed);
    PRAVIX_MESSAGE(void, OnDrag, TessalyEngine::Vector2 delta);
    PRAVIX_MESSAGE(void, OnPan, TessalyEngine::Vector2 delta);

    static TessalyEngine::Color ColorAt(float x, float y);
    // The palette position whose colour is nearest; pickedColor keeps the colour asked for.
    TessalyEngine::Vector2 SelectColor(TessalyEngine::Color color);
    void SelectPosition(TessalyEngine::Vector2 position);
    void PickAtPointer();

    TessalyEngine::Vector2 GetPosition() const { return m_Position; }
    TessalyEngine::Texture2D* GetPalette() const { return m_Palette.Get(); }

    PRAVIX_FIELD(pickedColor, pravix::kFieldPublic, TessalyEngine::Color){1.0f, 1.0f, 1.0f, 1.0f};
    PRAVIX_FIELD(marker, pravix::kFieldPublic, pravix::Ref<KiteWidget>);
    PRAVIX_FIELD(onColorChanged, pravix::kFieldPublic, pravix::Ref<EventDelegate::EntryList>);

    // The picker whose callbacks are running.
    static inline pravix::Ref<KiteColorPicker> currentPicker;

private:
    // Where a palette texel samples the palette: a texel behind, so the first column and row lie below 0.
    TessalyEngine::Vector2 SamplingPosition(int32_t px, int32_t py) const;
    void PlaceMarker(TessalyEngine::Vector3 local, bool flattenWorld);
    void Notify();

    static inline pravix::Ref<TessalyEngine::AnimationCurve> red;
    static inline pravix::Ref<TessalyEngine::AnimationCurve> green;
    static inline pravix::Ref<TessalyEngine::AnimationCurve> blue;

    pravix::Ref<TessalyEngine::Transform> m_Transform;
    pravix::Ref<KiteTexture> m_Texture;
    pravix::Ref<TessalyEngine::Texture2D> m_Palette;
    pravix::Ref<UICamera> m_EventCamera;
    TessalyEngine::Vector2 m_Position;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
};
} // namespace Game
