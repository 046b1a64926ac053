#pragma once
#include "Platform/Pravix/List.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Game.IntroSlides: the opening slide show. At Start it plays the intro music and frees the cursor; every
// frame it fits its camera's orthographic size to the screen's shape, and a key or touch hides the front
// slide, no sooner than 0.5 s after the start and then at most one every 0.3 s; after the last slide the
// next scene loads.
class IntroSlides : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(IntroSlides, TessalyEngine::PravixBehaviour)
public:
    using SlideList = pravix::List<pravix::Ref<TessalyEngine::GameObject>>;

    IntroSlides() = default;

    PRAVIX_MESSAGE(void, Start) { Begin(); }
    PRAVIX_MESSAGE(void, Update);
    void Begin();

    // The orthographic size that fits a screen of this width over height: 4.43 at 1.77 or wider, 6.38 at
    // 1.25 or narrower, linear between.
    static float OrthographicSizeFor(float aspect);

    static constexpr pravix::TextConstant<"OpeningLoop"> IntroMusicName{};
    static constexpr pravix::TextConstant<"Title"> NextSceneName{};

    PRAVIX_FIELD(slides, pravix::kFieldPublic, pravix::Ref<SlideList>);
    PRAVIX_FIELD(slideIndex, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(slideTimer, pravix::kFieldPublic, float) = 0.5f;
};
} // namespace Game
