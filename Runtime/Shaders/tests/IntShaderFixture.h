#pragma once
#include <string>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/Shaders/Glintwork/IntShader.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Serialized/SerializedShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/tests/ShaderDeviceFixture.h"
#include "Runtime/Shaders/tests/ShaderVariantFixture.h"

// Shaders built from parsed forms made in code, on the recording device, with a name registry in the
// manager table so that fallbacks and used passes resolve.
class IntShaderTest : public ShaderDeviceTest
{
protected:
    void SetUp() override
    {
        ShaderDeviceTest::SetUp();
        m_Mapper = objecttransfertests::ProduceNew<ScriptMapper>();
        SetGameManagerByIndex(kScriptMapperManager, m_Mapper);
    }
    void TearDown() override
    {
        for (auto it = m_Shaders.rbegin(); it != m_Shaders.rend(); ++it)
            Object::DestroyAndFree(*it);
        SetGameManagerByIndex(kScriptMapperManager, nullptr);
        Object::DestroyAndFree(m_Mapper);
        ShaderDeviceTest::TearDown();
    }

    static void Tag(SerializedTagMap& tags, const char* name, const char* value)
    {
        tags.AddStoredPairs({SerializedTagMap::StringPair{name, value}});
    }

    // A normal pass; without programs it cannot run. lightMode null: no LightMode tag.
    static SerializedPass Pass(const char* name, const char* lightMode, bool runs = true)
    {
        using namespace shadervariantfixture;
        SerializedPass pass;
        pass.m_State.m_Name = name;
        if (lightMode != nullptr)
            Tag(pass.m_State.m_Tags, "LightMode", lightMode);
        if (runs)
        {
            pass.m_ProgramMask = (1u << Glintwork::kShaderStageVertex) | (1u << Glintwork::kShaderStageFragment);
            pass.m_Programs[Glintwork::kShaderStageVertex] = SerializedVariants({{Keys({}), "ok"}}, kGLESProgramType);
            pass.m_Programs[Glintwork::kShaderStageFragment] = SerializedVariants({{Keys({}), "ok"}}, kGLESProgramType);
        }
        return pass;
    }
    static SerializedPass UsePass(const char* useName)
    {
        SerializedPass pass;
        pass.m_Type = kSerializedPassUse;
        pass.m_UseName = useName;
        return pass;
    }
    static SerializedSubShader Sub(std::vector<SerializedPass> passes, int32_t lod = 100)
    {
        SerializedSubShader sub;
        sub.m_Passes = std::move(passes);
        sub.m_LOD = lod;
        return sub;
    }
    static SerializedShader Form(const char* name, std::vector<SerializedSubShader> subShaders,
                                 const char* fallback = "")
    {
        SerializedShader form;
        form.m_Name = name;
        form.m_SubShaders = std::move(subShaders);
        form.m_FallbackName = fallback;
        return form;
    }

    // Loaded as from a file, registered under its name, then woken: parsed and analysed.
    Shader& Load(const SerializedShader& form)
    {
        Shader* shader = objecttransfertests::ProduceNew<Shader>();
        m_Shaders.push_back(shader);
        *shader->GetParsedForm() = form;
        Register(*shader, form.m_Name.c_str());
        shader->PostLoadPrepare();
        shader->AwakeAfterLoad(kDidLoadFromCode);
        return *shader;
    }
    void Register(Shader& shader, const char* name)
    {
        std::vector<NameToObjectMap::StoredPair> pairs;
        for (const auto& [reference, stored] : m_Mapper->GetShaders().m_ObjectToName)
            pairs.push_back({reference, stored});
        pairs.push_back({PPtr<Shader>(&shader), EngineString(name)});
        const_cast<NameToObjectMap&>(m_Mapper->GetShaders()).Assign(pairs);
    }
    static std::vector<std::string> PassNames(const Glintwork::SubShader& sub)
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < sub.GetPassCount(); i++)
            names.push_back(sub.GetPass(i)->GetName().c_str());
        return names;
    }

    ScriptMapper* m_Mapper = nullptr;
    std::vector<Shader*> m_Shaders;
};
