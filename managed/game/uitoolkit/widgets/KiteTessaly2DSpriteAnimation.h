#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Sprite.h"
#include "managed/engine/SpriteRenderer.h"
#include "managed/game/uitoolkit/widgets/KiteTessaly2DSprite.h"

namespace Game
{
// Plays engine sprites as a flip-book on its object's sprite renderer or else its engine-sprite widget,
// at most one frame per update; a negative frame rate plays backwards. Enabled means playing: it
// disables itself at the end of a run that does not loop and when it has nothing to show on.
class KiteTessaly2DSpriteAnimation : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteTessaly2DSpriteAnimation, TessalyEngine::PravixBehaviour)
public:
    using FrameArray = pravix::Array<pravix::Ref<TessalyEngine::Sprite>>;

    KiteTessaly2DSpriteAnimation() = default;

    bool IsPlaying() { return GetEnabled(); }
    int32_t GetFramerate() const { return framerate; }
    void SetFramerate(int32_t value) { framerate = value; }
    // A paused run resumes where it stopped; a finished one that does not loop starts over.
    void Play();
    void Pause() { SetEnabled(false); }
    // Back to the first frame of the direction of play, shown at once.
    void Rewind();
    void ShowFrame();

    PRAVIX_MESSAGE(void, Start) { Play(); }
    PRAVIX_MESSAGE(void, Update);

    PRAVIX_FIELD(framerate, pravix::kFieldPublic, int32_t) = 20;
    PRAVIX_FIELD(ignoreTimeScale, pravix::kFieldPublic, bool) = true;
    PRAVIX_FIELD(loop, pravix::kFieldPublic, bool) = true;
    PRAVIX_FIELD(frames, pravix::kFieldPublic, pravix::Ref<FrameArray>);
    int32_t frameIndex = 0;
    float nextFrameTime = 0.0f;

private:
    int32_t FrameCount() const { return frames == nullptr ? 0 : frames->Length(); }
    // The frames may have been replaced by fewer since the index was set.
    void KeepIndexInRange();

    pravix::Ref<TessalyEngine::SpriteRenderer> m_Renderer;
    pravix::Ref<KiteTessaly2DSprite> m_Widget;
};
} // namespace Game
