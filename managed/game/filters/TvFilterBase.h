#pragma once
#include "Platform/Pravix/String.h"
#include "managed/engine/Material.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/RenderTexture.h"
#include "managed/engine/Shader.h"

namespace Game
{
// What every full-screen filter a camera carries shares: its shader, found by name at Start, a running
// time handed to the shader each frame, and a material made from the shader on first use and destroyed
// when the filter is disabled. The camera's image goes through that material, or is copied as it is when
// the shader is missing; without image-effect support the filter switches itself off at Start.
class TvFilterBase : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(TvFilterBase, TessalyEngine::PravixBehaviour)
public:
    TvFilterBase() = default;

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, OnRenderImage, TessalyEngine::RenderTexture* source,
                   TessalyEngine::RenderTexture* destination);
    PRAVIX_MESSAGE(void, OnDisable);

    // The material of the filter's shader, made again when it is missing or was destroyed.
    TessalyEngine::Material* GetMaterial();
    // The filter's strength, its first parameter, which strength tweens drive: 1 in full, 0 none. A filter
    // without parameters has no strength to change: it reads 1 and keeps drawing as it did.
    virtual float GetStrength() { return 1.0f; }
    virtual void SetStrength(float) {}

    // The shader properties every filter names alike: the running time, the image size, and the parameters
    // A to F, each filter passing those it has.
    static constexpr pravix::TextConstant<"_FilterTime"> TimeProperty{};
    static constexpr pravix::TextConstant<"_FilterSize"> SizeProperty{};
    static constexpr pravix::TextConstant<"_FilterA"> ParameterA{};
    static constexpr pravix::TextConstant<"_FilterB"> ParameterB{};
    static constexpr pravix::TextConstant<"_FilterC"> ParameterC{};
    static constexpr pravix::TextConstant<"_FilterD"> ParameterD{};
    static constexpr pravix::TextConstant<"_FilterE"> ParameterE{};
    static constexpr pravix::TextConstant<"_FilterF"> ParameterF{};

    // Past this the running time starts again from 0.
    static constexpr float kTimeLimit = 100.0f;

    PRAVIX_FIELD(shader, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Shader>);
    PRAVIX_FIELD(time, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(material, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Material>);

protected:
    // Which size the shader is given.
    enum class SizeVector
    {
        kSourceSize,
        kScreenSize,
        kNoSize,
    };

    virtual pravix::String* GetShaderName() = 0;
    // The filter's own parameters, in its order.
    virtual void PassParameters(TessalyEngine::Material*) {}
    virtual float GetTimeStep();
    virtual SizeVector GetSizeVector() { return SizeVector::kSourceSize; }
    // Runs at Start before anything else.
    virtual void KeepStartValues() {}
};
} // namespace Game
