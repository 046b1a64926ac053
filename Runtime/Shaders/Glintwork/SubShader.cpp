#include "Runtime/Shaders/Glintwork/SubShader.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Shaders/Glintwork/Program.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/ShaderTagRegistry.h"

namespace subshaderdetail
{
bool EqualsIgnoringCase(const char* a, const char* b)
{
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

int32_t TagOf(const std::map<int32_t, int32_t>& tags, int32_t tag)
{
    const auto found = tags.find(tag);
    return found != tags.end() ? found->second : -1;
}

struct QueueName
{
    const char* name;
    int32_t value;
};

constexpr QueueName kQueueNames[] = {
    {"BACKGROUND", 1000}, {"GEOMETRY", 2000}, {"ALPHATEST", 2450}, {"TRANSPARENT", 3000}, {"OVERLAY", 4000},
};

bool HasShadowVariants(const ShaderPass& pass)
{
    for (int32_t stage = 0; stage < kShaderStageCount; ++stage)
        if (const Glintwork::Program* program = pass.GetState().GetProgram(stage))
            if (program->HasShadowVariants())
                return true;
    return false;
}
void EraseAt(dynamic_array<ShaderPass*>& passes, size_t index)
{
    std::copy(passes.begin() + index + 1, passes.end(), passes.begin() + index);
    passes.resize(passes.size() - 1);
}
} // namespace subshaderdetail

namespace Glintwork
{
RenderPath RenderPathOfLightMode(int32_t lightMode)
{
    switch (lightMode)
    {
    case kLightModeVertex:
        return kRenderPathVertex;
    case kLightModeVertexLM:
    case kLightModeVertexLMRGBM:
        return kRenderPathVertexLightmapped;
    case kLightModeForwardBase:
    case kLightModeForwardAdd:
        return kRenderPathForward;
    case kLightModePrepassBase:
    case kLightModePrepassFinal:
        return kRenderPathPrepass;
    case kLightModeDeferred:
        return kRenderPathDeferred;
    case kLightModeMotionVectors:
        return kRenderPathMotionVectors;
    default:
        return kRenderPathNone;
    }
}

bool ParseQueueName(const char* text, int32_t& queue)
{
    EngineString upper(text);
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    for (const subshaderdetail::QueueName& entry : subshaderdetail::kQueueNames)
    {
        const size_t length = std::strlen(entry.name);
        if (std::strncmp(upper.c_str(), entry.name, length) != 0)
            continue;
        if (upper.size() == length)
        {
            queue = entry.value;
            return true;
        }
        const char* rest = upper.c_str() + length;
        char* end = nullptr;
        const long offset = std::strtol(rest, &end, 10);
        if (end != rest)
        {
            queue = entry.value + int32_t(offset);
            return true;
        }
    }
    return false;
}

SubShader::~SubShader()
{
    for (ShaderPass* pass : m_Passes)
        pass->Release();
}

void SubShader::AddPass(ShaderPass* pass)
{
    m_Passes.push_back(pass);
}

void SubShader::CopyFrom(const SubShader& source)
{
    for (ShaderPass* pass : source.m_Passes)
    {
        pass->AddReference();
        m_Passes.push_back(pass);
    }
    m_Tags = source.m_Tags;
    m_LOD = source.m_LOD;
    m_CastsShadows = source.m_CastsShadows;
    m_ShadowCasterPass = source.m_ShadowCasterPass;
    m_PathMask = 0;
    m_HasForwardAddPass = m_ForwardBaseOnlyDirectional = m_ForwardAddShadows = m_ClassicPath = false;
    m_Queue = -1;
}

void SubShader::CollectPassesByName(const char* name, dynamic_array<ShaderPass*>& out) const
{
    for (ShaderPass* pass : m_Passes)
        if (std::strcmp(pass->GetName().c_str(), name) == 0)
        {
            pass->AddReference();
            out.push_back(pass);
        }
}

int32_t SubShader::FindShadowCasterPass() const
{
    for (size_t i = 0; i < m_Passes.size(); ++i)
    {
        const int32_t value = subshaderdetail::TagOf(m_Passes[i]->GetTags(), kShaderTagLightMode);
        if (value != -1 && subshaderdetail::EqualsIgnoringCase(ShaderTagRegistry::GetName(value), "SHADOWCASTER"))
            return int32_t(i);
    }
    return -1;
}

int32_t SubShader::GetTag(int32_t tag) const
{
    return subshaderdetail::TagOf(m_Tags, tag);
}

bool SubShader::Judge(const char* shaderName)
{
    if (m_Passes.empty())
    {
        PrintToConsole("WARNING: Shader ");
        PrintToConsole("Unsupported: '%s' - All passes removed\n", shaderName);
        return false;
    }
    uint32_t removedPaths = 0;
    uint32_t removedLightModes = 0;
    bool removed = false;
    for (size_t i = 0; i < m_Passes.size();)
    {
        ShaderPass* pass = m_Passes[i];
        pass->ParseLightMode();
        if (pass->IsSupported(shaderName))
        {
            ++i;
            continue;
        }
        const int32_t lightModeTag = subshaderdetail::TagOf(pass->GetTags(), kShaderTagLightMode);
        if (lightModeTag == -1 || (lightModeTag >= kShaderTagVertex && lightModeTag <= kShaderTagVertexLMRGBM))
            return false;
        const int32_t lightMode = pass->GetState().lightMode;
        const RenderPath path = RenderPathOfLightMode(lightMode);
        if (path != kRenderPathNone)
            removedPaths |= 1u << path;
        removedLightModes |= 1u << lightMode;
        pass->Release();
        subshaderdetail::EraseAt(m_Passes, i);
        removed = true;
    }
    if (removed)
    {
        for (size_t i = 0; i < m_Passes.size();)
        {
            ShaderPass* pass = m_Passes[i];
            const int32_t lightMode = pass->GetState().lightMode;
            const RenderPath path = RenderPathOfLightMode(lightMode);
            const bool samePath = path != kRenderPathNone && (removedPaths & (1u << path)) != 0;
            if (samePath || (removedLightModes & (1u << lightMode)) != 0)
            {
                pass->Release();
                subshaderdetail::EraseAt(m_Passes, i);
            }
            else
                ++i;
        }
        if (m_ShadowCasterPass >= 0)
            m_ShadowCasterPass = FindShadowCasterPass();
    }
    if (!m_Passes.empty())
        return true;
    PrintToConsole("WARNING: Shader ");
    PrintToConsole("Unsupported: '%s' - All passes removed\n", shaderName);
    return false;
}

void SubShader::Analyse(const char* shaderName, int32_t instanceID)
{
    m_PathMask = 0;
    m_ForwardAddShadows = false;
    m_ClassicPath = false;
    bool hasAlways = false;
    constexpr uint32_t kClassicPaths =
        (1u << kRenderPathVertex) | (1u << kRenderPathForward) | (1u << kRenderPathPrepass);
    for (ShaderPass* pass : m_Passes)
    {
        const int32_t lightMode = pass->GetState().lightMode;
        const RenderPath path = RenderPathOfLightMode(lightMode);
        if (path != kRenderPathNone)
            m_PathMask |= 1u << path;
        if ((m_PathMask & kClassicPaths) != 0)
            m_ClassicPath = true;
        hasAlways |= lightMode == kLightModeAlways;
        if (lightMode == kLightModeForwardBase &&
            (pass->GetState().lightModeFlags & kLightModeFlagOnlyDirectional) != 0)
            m_ForwardBaseOnlyDirectional = true;
        if (lightMode == kLightModeForwardAdd)
        {
            m_HasForwardAddPass = true;
            if (subshaderdetail::HasShadowVariants(*pass) ||
                pass->GetTags().find(kShaderTagShadowSupport) != pass->GetTags().end())
                m_ForwardAddShadows = true;
        }
    }
    if (m_PathMask == 0 && hasAlways)
        m_PathMask = (1u << kRenderPathVertex) | (1u << kRenderPathForward);
    m_ShadowCasterPass = FindShadowCasterPass();
    if (GetTag(kShaderTagForceNoShadowCasting) == kShaderTagTrue)
        m_CastsShadows = false;
    m_Queue = -1;
    const int32_t queueTag = GetTag(kShaderTagQueue);
    if (queueTag != -1 && !ParseQueueName(ShaderTagRegistry::GetName(queueTag), m_Queue))
        ErrorStringObject(
            FormatToString("Shader %s uses undefined Queue: '%s'", shaderName, ShaderTagRegistry::GetName(queueTag))
                .c_str(),
            instanceID);
}
} // namespace Glintwork
