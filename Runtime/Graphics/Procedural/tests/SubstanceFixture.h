#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/Graphics/Procedural/ProceduralMaterial.h"
#include "Runtime/Graphics/Procedural/SubstanceArchive.h"
#include "Runtime/Graphics/Procedural/SubstanceSystem.h"

// Procedural materials made in memory as loading would leave them, over packages of the kit's text
// format, and a way to run the Substance system until it is idle.
namespace substancefixture
{
// Outputs 10 (solid "tint") and 11 (gradient from "tint" to white); inputs 1 "$outputsize" (1 × 1
// pixels unless set), 2 "tint", 3 "photo" (an image), 4 "mix".
inline const char kPackage[] = "substance-package 1\n"
                               "graph Tiles\n"
                               "input 1 $outputsize 8 0 0\n"
                               "input 2 tint 3 1 0 0 1\n"
                               "input 3 photo 5\n"
                               "input 4 mix 0 0\n"
                               "input 5 $time 0 0\n"
                               "output 10 solid tint\n"
                               "output 11 gradient tint #ffffffff\n"
                               "output 12 blend photo tint mix\n"
                               "end\n";

class SubstanceFixture : public testing::Test
{
protected:
    void SetUp() override { CreateSubstanceSystem(); }
    void TearDown() override
    {
        RunUntilIdle();
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            Object::DestroyAndFree(*it);
        RunUntilIdle();
        DestroySubstanceSystem();
    }

    template <class T> T& Make()
    {
        T* object = objecttransfertests::ProduceNew<T>();
        m_Objects.push_back(object);
        return *object;
    }
    void Destroy(Object& object)
    {
        m_Objects.erase(std::find(m_Objects.begin(), m_Objects.end(), &object));
        Object::DestroyAndFree(&object);
    }

    SubstanceArchive& Package(const char* text = kPackage)
    {
        SubstanceArchive& archive = Make<SubstanceArchive>();
        archive.SetPackageData(std::vector<uint8_t>(text, text + std::strlen(text)));
        return archive;
    }

    // A RAW output texture for the package output uid.
    ProceduralTexture& Output(uint32_t uid)
    {
        ProceduralTexture& texture = Make<ProceduralTexture>();
        texture.GetOutputDesc().outputUID = {uid, uid};
        texture.GetOutputDesc().format = 1;
        texture.GetOutputDesc().alphaSourceIsGrayscale = false;
        texture.AwakeAfterLoad(kDidLoadFromCode);
        return texture;
    }

    static SubstanceInput Input(const char* name, uint32_t uid, int32_t internalType, uint32_t index,
                                std::initializer_list<uint32_t> altered)
    {
        SubstanceInput input;
        input.name = name;
        input.internalType = internalType;
        input.internalIdentifier = uid;
        input.internalIndex = index;
        input.alteredTexturesUID = altered;
        return input;
    }

    // A readable material of the prototype over the package, with the inputs and textures given; awake.
    ProceduralMaterial& Material(SubstanceArchive* package, std::vector<ProceduralTexture*> textures,
                                 std::vector<SubstanceInput> inputs, int32_t loading = 1, uint32_t flags = 0x1000,
                                 uint8_t hashByte = 0)
    {
        ProceduralMaterial& material = Make<ProceduralMaterial>();
        material.SetName("Tiles");
        material.SetPackageInstanceID(package != nullptr ? package->GetInstanceID() : 0);
        for (ProceduralTexture* texture : textures)
            material.GetTextures().emplace_back(texture);
        material.GetData().prototypeName = "Tiles";
        material.GetData().inputs = std::move(inputs);
        material.GetData().loadingBehavior = loading;
        material.GetData().flags = flags;
        material.GetData().hash.bytes[0] = hashByte;
        material.AwakeAfterLoad(kDidLoadFromCode);
        return material;
    }

    // The standard inputs of kPackage, in package order: 1 × 1 pixels, a red tint, no mix.
    static std::vector<SubstanceInput> PackageInputs()
    {
        std::vector<SubstanceInput> inputs = {Input("$outputsize", 1, 8, 0, {10, 11, 12}),
                                              Input("tint", 2, 3, 1, {10, 11, 12}), Input("photo", 3, 5, 2, {12}),
                                              Input("mix", 4, 0, 3, {12})};
        inputs[1].value.scalar[0] = 1;
        inputs[1].value.scalar[3] = 1;
        return inputs;
    }

    static void RunUntilIdle()
    {
        SubstanceSystem* system = SubstanceSystemInstance();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (system != nullptr && system->IsBusy() && std::chrono::steady_clock::now() < deadline)
        {
            system->Update(true);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_TRUE(system == nullptr || !system->IsBusy());
    }

    static std::vector<uint8_t> FirstPixel(const ProceduralTexture& texture)
    {
        const std::vector<uint8_t>& data = texture.GetBakedData();
        return data.size() >= 4 ? std::vector<uint8_t>(data.begin(), data.begin() + 4) : std::vector<uint8_t>();
    }

    std::vector<Object*> m_Objects;
};
} // namespace substancefixture
