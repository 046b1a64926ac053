#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

#include "Platform/Pravix/StringView.h"
#include "managed/engine/TypedComponentQueries.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/tools/KiteUnscaledClock.h"

GAME_CLASS(KiteSpriteAnimation, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using NameList = pravix::List<pravix::Ref<pravix::String>>;

KiteSpriteAnimation::KiteSpriteAnimation() : namePrefix(pravix::String::Empty()), spriteNames(pravix::New<NameList>())
{
}

void KiteSpriteAnimation::SetNamePrefix(pravix::String* value)
{
    if (value == nullptr)
        value = pravix::String::Empty();
    if (namePrefix.Get() != nullptr && *namePrefix == *value)
        return;
    namePrefix = value;
    RebuildFrames();
}

KiteSprite* KiteSpriteAnimation::FindSprite()
{
    if (!TessalyEngine::Object::IsAlive(m_Sprite.Get()))
        m_Sprite = GetComponent<KiteSprite>();
    return m_Sprite.Get();
}

void KiteSpriteAnimation::RebuildFrames()
{
    spriteNames->Clear();
    KiteSprite* sprite = FindSprite();
    KiteAtlas* atlas = sprite != nullptr ? sprite->GetAtlas() : nullptr;
    if (!TessalyEngine::Object::IsAlive(atlas))
        return;
    KiteAtlas::SpriteList* sprites = atlas->GetSpriteList();
    for (int32_t i = 0; i < sprites->Count(); i++)
    {
        KiteSpriteData* data = (*sprites)[i].Get();
        if (data == nullptr || pravix::String::IsNullOrEmpty(data->name.Get()) ||
            !data->name->StartsWith(namePrefix.Get()))
            continue;
        // Insertion keeps the list in ordinal order as it grows; atlases hold few frames of one prefix.
        int32_t at = spriteNames->Count();
        while (at > 0 && (*spriteNames)[at - 1]->View() > data->name->View())
            at--;
        spriteNames->Insert(at, data->name.Get());
    }
}

void KiteSpriteAnimation::ShowFrame()
{
    KiteSprite* sprite = FindSprite();
    if (sprite != nullptr && frameIndex >= 0 && frameIndex < spriteNames->Count())
        sprite->SetSpriteName((*spriteNames)[frameIndex].Get());
}

void KiteSpriteAnimation::Restart(bool fromEnd)
{
    frameIndex = fromEnd ? spriteNames->Count() - 1 : 0;
    if (frameIndex < 0)
        frameIndex = 0;
    m_Elapsed = 0.0f;
    m_Running = true;
    ShowFrame();
}

void KiteSpriteAnimation::FollowFrames(const KiteSpriteAnimation* other)
{
    frameIndex = other->frameIndex;
    m_Elapsed = other->m_Elapsed;
}

void KiteSpriteAnimation::Start()
{
    if (!keepSpriteList)
        RebuildFrames();
}

// A prefix changed during play may leave the index past the shorter list: it is brought back into range
// before it is used.
void KiteSpriteAnimation::Update()
{
    const int32_t count = spriteNames->Count();
    // Without frames a single pass is over at once; running on, it would hold up whoever waits for its end.
    if (count == 0 && !loop)
        m_Running = false;
    if (!m_Running || count == 0 || framesPerSecond <= 0)
        return;
    if (frameIndex >= count)
        frameIndex = count - 1;
    if (frameIndex < 0)
        frameIndex = 0;
    m_Elapsed += KiteUnscaledClock::GetDeltaTime();
    const float frameTime = 1.0f / static_cast<float>(framesPerSecond);
    if (m_Elapsed < frameTime)
        return;
    m_Elapsed -= frameTime;
    if (frameIndex + 1 < count)
        frameIndex++;
    else if (loop)
        frameIndex = 0;
    else
    {
        m_Running = false;
        return;
    }
    ShowFrame();
}
} // namespace Game
