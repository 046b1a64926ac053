#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
// Plays the sprites of its object's atlas sprite whose names begin with a prefix, in name order, as a
// flip-book on the toolkit's unscaled clock, at most one frame per update. Looping by default; a
// non-looping animation stops running on its last frame, or at its first update when it has none.
class KiteSpriteAnimation : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteSpriteAnimation, TessalyEngine::PravixBehaviour)
public:
    static constexpr int32_t kDefaultFramesPerSecond = 30;

    KiteSpriteAnimation();

    int32_t GetFrameCount() const { return spriteNames->Count(); }
    pravix::String* GetNamePrefix() { return namePrefix.Get(); }
    // A different prefix rebuilds the frame list.
    void SetNamePrefix(pravix::String* value);
    bool GetLoop() const { return loop; }
    void SetLoop(bool value) { loop = value; }
    int32_t GetFramesPerSecond() const { return framesPerSecond; }
    void SetFramesPerSecond(int32_t value) { framesPerSecond = value; }
    bool Running() const { return m_Running; }
    // Every sprite of the atlas whose name begins with the prefix, in ordinal name order.
    void RebuildFrames();
    // Runs again from the first frame, or from the last, showing it at once.
    void Restart(bool fromEnd);
    // Takes the other's frame index and the time into that frame, so both step on the same frames.
    void FollowFrames(const KiteSpriteAnimation* other);

    // The frame list is rebuilt from the prefix unless it is to be kept as written.
    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);

    PRAVIX_FIELD(framesPerSecond, pravix::kFieldPublic, int32_t) = kDefaultFramesPerSecond;
    PRAVIX_FIELD(namePrefix, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(loop, pravix::kFieldPublic, bool) = true;
    // The frames in order.
    PRAVIX_FIELD(spriteNames, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<pravix::String>>>);
    PRAVIX_FIELD(keepSpriteList, pravix::kFieldPublic, bool) = false;
    int32_t frameIndex = 0;

private:
    KiteSprite* FindSprite();
    void ShowFrame();

    pravix::Ref<KiteSprite> m_Sprite;
    float m_Elapsed = 0.0f;
    bool m_Running = true;
};
} // namespace Game
