#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Archive/CompressionType.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Files/tests/support/FileSystemTestSupport.h"

class AssetBundle;

// An asset with a number, and one that refers to another asset.
class BundleTestTexture : public NamedObject
{
    TESSALY_DECLARE_OBJECT_CLASS(BundleTestTexture)

public:
    BundleTestTexture(MemLabel label, ObjectCreationMode creationMode) : NamedObject(label, creationMode) {}
    static const char* GetTypeString() { return "BundleTestTexture"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    int32_t m_Width = 0;
};

class BundleTestMaterial : public NamedObject
{
    TESSALY_DECLARE_OBJECT_CLASS(BundleTestMaterial)

public:
    BundleTestMaterial(MemLabel label, ObjectCreationMode creationMode) : NamedObject(label, creationMode) {}
    static const char* GetTypeString() { return "BundleTestMaterial"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    PPtr<Object> m_Texture;
};

// How a test bundle is written.
struct BundleRecipe
{
    // The first node: the serialized file's name, so also the bundle's folder under "archive:/".
    std::string fileName = "CAB-test";
    std::string bundleName = "test";
    std::vector<std::string> dependencies;
    CompressionType compression = kCompressionLz4;
    bool streamed = false;
    bool withBundleObject = true;
    uint32_t runtimeCompatibility = 1;
    // Texture width, to tell bundles apart.
    int32_t width = 64;
};

// The objects of the file every test bundle holds: the bundle object (path id 1), a texture (2) at
// "Assets/Textures/Stone.png" and a material (3) at "Assets/Materials/Wall.mat" that needs the texture.
std::vector<uint8_t> WriteBundleArchiveBytes(const BundleRecipe& recipe);

// A fresh persistent manager and preload manager per test, the platform's folders in a temporary
// folder, and no asset cache left from an earlier test.
class AssetBundleTest : public filesystemtest::FileSystemRootTest
{
protected:
    AssetBundleTest();
    ~AssetBundleTest() override;

    std::string WriteBundle(const std::string& name, const BundleRecipe& recipe);
    // Every object still loaded, unloaded as a script's Unload(true) would.
    void UnloadAllBundles();
};

bool IsInMemory(int32_t instanceID);
