#pragma once
#include <vector>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Shaders/Glintwork/PassState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/tests/IntShaderFixture.h"

// Materials over shaders built from parsed forms on the recording device. "Lit" declares _Color, _MainTex,
// _Glossiness, _Alpha and _Cull; its forward pass culls by _Cull, and its shadow caster reads _StencilRef
// as its stencil reference. "Other" declares only _Color and sits in the alpha-test queue.
class MaterialTest : public IntShaderTest
{
protected:
    void TearDown() override
    {
        for (auto it = m_Materials.rbegin(); it != m_Materials.rend(); ++it)
            Object::DestroyAndFree(*it);
        m_Materials.clear();
        IntShaderTest::TearDown();
    }

    static int32_t Id(const char* name) { return FastPropertyName::IdFromName(name); }

    static SerializedProperty Property(const char* name, SerializedPropertyType type, float x = 0, float y = 0,
                                       float z = 0, float w = 0)
    {
        SerializedProperty property;
        property.m_Name = name;
        property.m_Type = type;
        property.m_DefValue[0] = x;
        property.m_DefValue[1] = y;
        property.m_DefValue[2] = z;
        property.m_DefValue[3] = w;
        if (type == kSerializedPropertyTexture)
        {
            property.m_DefTexture.m_DefaultName = "white";
            property.m_DefTexture.m_TexDim = 2;
        }
        return property;
    }

    static SerializedShader LitForm(bool withCaster = true)
    {
        SerializedPass forward = Pass("FORWARD", "ForwardBase");
        forward.m_State.culling.name.index = Id("_Cull");
        std::vector<SerializedPass> passes{forward};
        if (withCaster)
        {
            SerializedPass caster = Pass("CASTER", "ShadowCaster");
            caster.m_State.stencilRef.name.index = Id("_StencilRef");
            passes.push_back(caster);
        }
        SerializedShader form = Form(withCaster ? "Lit" : "LitNoCaster", {Sub(passes)});
        form.m_PropInfo.m_Props = {
            Property("_Color", kSerializedPropertyColor, 1.0f, 0.5f, 0.25f, 1.0f),
            Property("_MainTex", kSerializedPropertyTexture), Property("_Glossiness", kSerializedPropertyRange, 0.5f),
            Property("_Alpha", kSerializedPropertyFloat, 1.0f), Property("_Cull", kSerializedPropertyFloat, 2.0f)};
        return form;
    }
    static SerializedShader OtherForm()
    {
        SerializedSubShader sub = Sub({Pass("FORWARD", "ForwardBase"), Pass("SECOND", "ForwardAdd")});
        Tag(sub.m_Tags, "Queue", "AlphaTest");
        SerializedShader form = Form("Other", {sub});
        form.m_PropInfo.m_Props = {Property("_Color", kSerializedPropertyColor, 0.0f, 0.0f, 1.0f, 1.0f)};
        return form;
    }

    Material& Create(Shader& shader)
    {
        Material* material = Material::CreateFromShader(shader, 0);
        m_Materials.push_back(material);
        return *material;
    }
    Material& Adopt(Material* material)
    {
        m_Materials.push_back(material);
        return *material;
    }

    std::vector<Material*> m_Materials;
};
