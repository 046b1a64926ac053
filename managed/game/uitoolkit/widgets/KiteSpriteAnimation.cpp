#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

#include <algorithm>
#include <vector>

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
    std::vector<pravix::String*> names;
    for (int32_t i = 0; i < sprites->Count(); i++)
    {
        KiteSpriteData* data = (*sprites)[i].Get();
        if (data != nullptr && !pravix::String::IsNullOrEmpty(data->name.Get()) &&
            data->name->StartsWith(namePrefix.Get()))
            names.push_back(data->name.Get());
    }
    // An empty prefix takes the whole atlas, so the frames are sorted once rather than inserted in order; equal
    // names keep the atlas's order.
    std::stable_sort(names.begin(), names.end(),
                     [](pravix::String* a, pravix::String* b) { return a->View() < b->View(); });
    for (pravix::String* name : names)
        spriteNames->Add(name);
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
