#include "managed/game/uitoolkit/widgets/KiteTessaly2DSpriteAnimation.h"

#include <cstdlib>

#include "managed/engine/Time.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/math/KiteMath.h"
#include "managed/game/uitoolkit/tools/KiteUnscaledClock.h"

GAME_CLASS(KiteTessaly2DSpriteAnimation, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void KiteTessaly2DSpriteAnimation::Play()
{
    const int32_t count = FrameCount();
    if (count == 0)
        return;
    if (!GetEnabled() && !loop)
    {
        const int32_t next = frameIndex + (framerate > 0 ? 1 : -1);
        if (next < 0 || next >= count)
            frameIndex = framerate < 0 ? count - 1 : 0;
    }
    SetEnabled(true);
    ShowFrame();
}

void KiteTessaly2DSpriteAnimation::Rewind()
{
    frameIndex = framerate < 0 ? FrameCount() - 1 : 0;
    ShowFrame();
}

void KiteTessaly2DSpriteAnimation::KeepIndexInRange()
{
    const int32_t count = FrameCount();
    if (frameIndex >= count)
        frameIndex = count - 1;
    if (frameIndex < 0)
        frameIndex = 0;
}

void KiteTessaly2DSpriteAnimation::ShowFrame()
{
    if (m_Renderer == nullptr && m_Widget == nullptr)
    {
        m_Renderer = GetComponent<TessalyEngine::SpriteRenderer>();
        m_Widget = GetComponent<KiteTessaly2DSprite>();
        if (m_Renderer == nullptr && m_Widget == nullptr)
        {
            SetEnabled(false);
            return;
        }
    }
    const float now = ignoreTimeScale ? KiteUnscaledClock::GetTime() : TessalyEngine::Time::GetTime();
    if (framerate != 0)
        nextFrameTime = now + std::abs(1.0f / static_cast<float>(framerate));
    if (FrameCount() == 0)
        return;
    KeepIndexInRange();
    TessalyEngine::Sprite* frame = (*frames)[frameIndex].Get();
    if (m_Renderer != nullptr)
        m_Renderer->SetSprite(frame);
    else
        m_Widget->nextSprite = frame;
}

void KiteTessaly2DSpriteAnimation::Update()
{
    const int32_t count = FrameCount();
    if (count == 0)
    {
        SetEnabled(false);
        return;
    }
    if (framerate == 0)
        return;
    const float now = ignoreTimeScale ? KiteUnscaledClock::GetTime() : TessalyEngine::Time::GetTime();
    if (nextFrameTime >= now)
        return;
    nextFrameTime = now;
    KeepIndexInRange();
    const int32_t next = frameIndex + (framerate > 0 ? 1 : -1);
    if (loop)
    {
        frameIndex = KiteMath::RepeatIndex(next, count);
    }
    else if (next < 0 || next >= count)
    {
        SetEnabled(false);
        return;
    }
    else
    {
        frameIndex = next;
    }
    ShowFrame();
}
} // namespace Game
