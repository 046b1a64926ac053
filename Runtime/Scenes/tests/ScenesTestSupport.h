#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Files/tests/support/FileSystemTestSupport.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scenes/LoadSceneOperation.h"
#include "Runtime/Scenes/RuntimeSceneManager.h"

// What the test objects did, in order: "awake <order>", "texture", and what the tests add.
std::vector<std::string>& SceneEvents();

// A component that records its awake with its stored order number, and can run a hook when its game
// object deactivates.
class SceneTestRecorder : public Tessaly::Component
{
    TESSALY_DECLARE_OBJECT_CLASS(SceneTestRecorder)

public:
    SceneTestRecorder(MemLabel label, ObjectCreationMode creationMode) : Tessaly::Component(label, creationMode) {}
    static const char* GetTypeString() { return "SceneTestRecorder"; }
    void AwakeAfterLoad(AwakeMode awakeMode) override;
    void OnDeactivate(DeactivateOperation) override;

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    int32_t m_Order = 0;
    static std::function<void()> s_OnDeactivate;
};

// The integration clock of a test: it stands still but for what the test objects spend, so that what a
// frame integrates depends on the work alone. Installed for the object's life.
class FixedIntegrationClock
{
public:
    FixedIntegrationClock();
    ~FixedIntegrationClock();
    FixedIntegrationClock(const FixedIntegrationClock&) = delete;
    FixedIntegrationClock& operator=(const FixedIntegrationClock&) = delete;

    // Moves a fixed clock on; without one, waits that long on the engine's clock.
    static void Spend(uint64_t nanoseconds);
};

// An asset integrated while its scene loads; its awake takes a little while (kAwakeNanoseconds of the
// integration clock), like an upload.
class SceneTestTexture : public NamedObject
{
    TESSALY_DECLARE_OBJECT_CLASS(SceneTestTexture)

public:
    SceneTestTexture(MemLabel label, ObjectCreationMode creationMode) : NamedObject(label, creationMode) {}
    static const char* GetTypeString() { return "Texture"; }
    void AwakeAfterLoad(AwakeMode awakeMode) override;

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    int32_t m_Width = 0;
    static constexpr uint64_t kAwakeNanoseconds = 50000;
    // How many awakes there were.
    static std::atomic<int> s_Awakes;
};

// A texture whose pixels stream: its upload handle is the test's request of its stored number, and its
// awake is recorded as "streamed <number>".
class SceneTestStreamedTexture : public Texture2D
{
    TESSALY_DECLARE_OBJECT_CLASS(SceneTestStreamedTexture)

public:
    SceneTestStreamedTexture(MemLabel label, ObjectCreationMode creationMode) : Texture2D(label, creationMode) {}
    static const char* GetTypeString() { return "SceneTestStreamedTexture"; }
    void AwakeAfterLoad(AwakeMode awakeMode) override;
    AsyncUploadHandle GetUploadRequest() const override;

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    int32_t m_Order = 0;
    // The requests of the textures numbered 0-3; one is done once its generation moved on.
    static AsyncUploadRequest s_Requests[4];
};

// An asset that refers to another asset, and a component that refers to an asset, for the unused-asset
// collection.
class CollectTestMaterial : public NamedObject
{
    TESSALY_DECLARE_OBJECT_CLASS(CollectTestMaterial)

public:
    CollectTestMaterial(MemLabel label, ObjectCreationMode creationMode) : NamedObject(label, creationMode) {}
    static const char* GetTypeString() { return "CollectTestMaterial"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    PPtr<Object> m_Texture;
};

class CollectTestRenderer : public Tessaly::Component
{
    TESSALY_DECLARE_OBJECT_CLASS(CollectTestRenderer)

public:
    CollectTestRenderer(MemLabel label, ObjectCreationMode creationMode) : Tessaly::Component(label, creationMode) {}
    static const char* GetTypeString() { return "CollectTestRenderer"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    PPtr<Object> m_Material;
};

// An asset that records its check and its awake, and a stand-in of the script asset class, for the resource manager.
class ResourceTestAsset : public NamedObject
{
    TESSALY_DECLARE_OBJECT_CLASS(ResourceTestAsset)

public:
    ResourceTestAsset(MemLabel label, ObjectCreationMode creationMode) : NamedObject(label, creationMode) {}
    static const char* GetTypeString() { return "ResourceTestAsset"; }
    void CheckConsistency() override;
    void AwakeAfterLoad(AwakeMode awakeMode) override;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    static std::function<void(ResourceTestAsset&)> s_OnCheck;
    static std::function<void(ResourceTestAsset&)> s_OnAwake;
};

class ResourceTestScript : public NamedObject
{
    TESSALY_DECLARE_OBJECT_CLASS(ResourceTestScript)

public:
    ResourceTestScript(MemLabel label, ObjectCreationMode creationMode) : NamedObject(label, creationMode) {}
    static const char* GetTypeString() { return "PravixScript"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS
};

// A fresh persistent manager, scene manager and preload manager per test, and a folder of files.
class SceneLoadingTest : public filesystemtest::FileSystemRootTest
{
protected:
    SceneLoadingTest();
    ~SceneLoadingTest() override;

    // A scene file of root game objects, each with a transform and a recorder numbered in file order,
    // and of textures; returns its path.
    std::string WriteScene(const std::string& name, int gameObjects, int textures);
    LoadSceneOperation* Load(const std::string& file, LoadSceneMode mode, TessalyScene** scene = nullptr);
    // Frames of the preload step until the operation is done (bounded); the most textures awoken in one
    // frame.
    int RunFramesUntilDone(LoadSceneOperation& operation);
    RuntimeSceneManager& Scenes() { return *RuntimeSceneManagerInstance(); }
    std::vector<std::string> RootNames(const TessalyScene& scene) const;
};
