#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Object.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Swaps its target's picture (a GUI texture's, a material's main texture or a mesh renderer's material's)
// for the current language's picture of the same name, at start and on each interface language change.
class LocalizedTexture : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(LocalizedTexture, TessalyEngine::PravixBehaviour)
public:
    LocalizedTexture() = default;

    static constexpr pravix::TextConstant<"LocalizedTexture has no target"> NoTargetError{};
    static constexpr pravix::TextConstant<"LocalizedTexture cannot localise a target of type ">
        UnsupportedTargetError{};
    static constexpr pravix::TextConstant<"_MainTex"> MainTextureName{};

    static void Apply(TessalyEngine::Object* target);
    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, OnLanguageChanged);

    PRAVIX_FIELD(target, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Object>);
};
} // namespace Game
