#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/ObjectDefines.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/PersistentScriptingService.h"
#include "Runtime/Transfer/TransferFunctions.h"
#include "Runtime/Transfer/TransferObjectService.h"

// Test classes registered before the binary numbers its classes, and the fixture that gives each test
// a fresh persistent manager and a folder of its own.

// A reference field: one instance id.
struct TestObjectRef
{
    int32_t m_InstanceID = 0;

    static const char* GetTypeString() { return "PPtr<Object>"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferPPtrFields(transfer, m_InstanceID);
    }
};

// What each awake call saw, in order, from any test class.
struct AwakeRecord
{
    int32_t instanceID;
    std::string className;
    int mode;
};
std::vector<AwakeRecord>& AwakeLog();

#define SERIALIZE_TEST_TRANSFER_SLOTS                                                                                  \
    void TransferWrite(WriteTransfer& transfer) override                                                               \
    {                                                                                                                  \
        transfer.Transfer(*this, "Base");                                                                              \
    }                                                                                                                  \
    void TransferRead(ReadTransfer& transfer) override                                                                 \
    {                                                                                                                  \
        transfer.Transfer(*this, "Base");                                                                              \
    }                                                                                                                  \
    void TransferRemapPPtrs(PPtrRemapVisitor& transfer) override                                                       \
    {                                                                                                                  \
        transfer.Transfer(*this, "Base");                                                                              \
    }                                                                                                                  \
    void TransferTypeTree(TypeTreeTransfer& transfer) override                                                         \
    {                                                                                                                  \
        transfer.Transfer(*this, "Base");                                                                              \
    }                                                                                                                  \
    void TransferReadSwapped(ReadSwappedTransfer& transfer) override                                                   \
    {                                                                                                                  \
        transfer.Transfer(*this, "Base");                                                                              \
    }                                                                                                                  \
    void TransferSafeRead(SafeReadTransfer& transfer) override                                                         \
    {                                                                                                                  \
        transfer.Transfer(*this, "Base");                                                                              \
    }                                                                                                                  \
    void AwakeAfterLoad(AwakeMode mode) override                                                                       \
    {                                                                                                                  \
        AwakeLog().push_back({GetInstanceID(), GetTypeRecord()->name, mode});                                          \
    }

// An asset of every kind of field a file's objects hold.
class SerializeTestAsset : public Object
{
    TESSALY_DECLARE_OBJECT_CLASS(SerializeTestAsset)

public:
    SerializeTestAsset(MemLabel label, ObjectCreationMode creationMode) : Object(label, creationMode), m_Values(label)
    {
    }
    static const char* GetTypeString() { return "SerializeTestAsset"; }
    SERIALIZE_TEST_TRANSFER_SLOTS
    void PostLoadPrepare() override { postLoadCalls++; }
    void ResetToDefaults() override { m_Name = "default"; }
    // An object that looks at what it refers to as it goes, as a destruction may.
    void CleanupBeforeDestroy() override
    {
        if (m_Number == kDereferencesWhenDestroyed &&
            (!s_BeforeDereferenceWhenDestroyed || s_BeforeDereferenceWhenDestroyed()))
        {
            Object* other = DereferencePPtr(m_Other.m_InstanceID);
            s_DereferencedWhenDestroyed = other != nullptr ? other->GetInstanceID() : 0;
        }
    }

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Number, "m_Number");
        transfer.Transfer(m_Ratio, "m_Ratio");
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_Values, "m_Values");
        transfer.Transfer(m_Other, "m_Other", 0x40);
        // A routine that dereferences while it is read: the loader must refuse it.
        if constexpr (std::is_same_v<TransferFunction, ReadTransfer>)
        {
            if (m_Number == kDereferencesWhileRead)
                dereferencedWhileRead = DereferencePPtr(m_Other.m_InstanceID);
            // As a game object reaches its components: the loader hands over the object, unread.
            if (m_Number == kResolvesWhileRead)
                dereferencedWhileRead = ResolvePPtrInstanceID(m_Other.m_InstanceID, true);
        }
    }

    static constexpr int32_t kDereferencesWhileRead = -77;
    static constexpr int32_t kResolvesWhileRead = -79;
    static constexpr int32_t kDereferencesWhenDestroyed = -78;
    static inline std::atomic<int32_t> s_DereferencedWhenDestroyed{0};
    // Run by such a clean-up first; false leaves the dereference out.
    static inline std::function<bool()> s_BeforeDereferenceWhenDestroyed;

    int32_t m_Number = 0;
    float m_Ratio = 0;
    EngineString m_Name;
    dynamic_array<int32_t> m_Values;
    TestObjectRef m_Other;
    int postLoadCalls = 0;
    Object* dereferencedWhileRead = nullptr;
};

class SerializeTestTexture : public Object
{
    TESSALY_DECLARE_OBJECT_CLASS(SerializeTestTexture)

public:
    SerializeTestTexture(MemLabel label, ObjectCreationMode creationMode) : Object(label, creationMode) {}
};

class SerializeTestTexture2D : public SerializeTestTexture
{
    TESSALY_DECLARE_OBJECT_CLASS(SerializeTestTexture2D)

public:
    SerializeTestTexture2D(MemLabel label, ObjectCreationMode creationMode) : SerializeTestTexture(label, creationMode)
    {
    }
    static const char* GetTypeString() { return "Texture2D"; }
    SERIALIZE_TEST_TRANSFER_SLOTS

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Width, "m_Width");
    }
    int32_t m_Width = 0;
};

class SerializeTestTransform : public Tessaly::Component
{
    TESSALY_DECLARE_OBJECT_CLASS(SerializeTestTransform)

public:
    SerializeTestTransform(MemLabel label, ObjectCreationMode creationMode) : Tessaly::Component(label, creationMode) {}
    static const char* GetTypeString() { return "Transform"; }
    SERIALIZE_TEST_TRANSFER_SLOTS

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Depth, "m_Depth");
    }
    int32_t m_Depth = 0;
};

class SerializeTestBehaviour : public Tessaly::Component
{
    TESSALY_DECLARE_OBJECT_CLASS(SerializeTestBehaviour)

public:
    SerializeTestBehaviour(MemLabel label, ObjectCreationMode creationMode) : Tessaly::Component(label, creationMode) {}
    static const char* GetTypeString() { return "PravixBehaviour"; }
    SERIALIZE_TEST_TRANSFER_SLOTS

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Script, "m_Script");
        transfer.Transfer(m_Speed, "m_Speed");
    }
    TestObjectRef m_Script;
    float m_Speed = 0;
};

class SerializeTestManager : public GlobalGameManager
{
    TESSALY_DECLARE_OBJECT_CLASS(SerializeTestManager)

public:
    SerializeTestManager(MemLabel label, ObjectCreationMode creationMode) : GlobalGameManager(label, creationMode) {}
    static const char* GetTypeString() { return "SerializeTestManager"; }
    SERIALIZE_TEST_TRANSFER_SLOTS

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Setting, "m_Setting");
    }
    int32_t m_Setting = 0;
};

constexpr int32_t kTestAssetClassID = 330;
constexpr int32_t kTestManagerClassID = 331;

// The scripting bridge's side of loading, registered while alive.
class FakeScripting : public PersistentScriptingService
{
public:
    FakeScripting() { SetPersistentScriptingService(this); }
    ~FakeScripting() override { SetPersistentScriptingService(nullptr); }

    int GetAwakeBucket(const ClassTypeRecord& type) override
    {
        const auto found = buckets.find(&type);
        return found != buckets.end() ? found->second : kNoAwakeBucket;
    }
    int GetExecutionOrder(int32_t instanceID, const ClassTypeRecord&) override
    {
        const auto found = orders.find(instanceID);
        return found != orders.end() ? found->second : 0;
    }
    int32_t GetBehaviourScriptID(Object& behaviour) override
    {
        return boundScripts.count(&behaviour) ? boundScripts[&behaviour].first : 0;
    }
    void SetBehaviourScript(Object& behaviour, int32_t scriptInstanceID, Object* script) override
    {
        boundScripts[&behaviour] = {scriptInstanceID, script};
    }
    std::string GetScriptFullClassName(Object&) override { return "Game.Player"; }

    std::map<const ClassTypeRecord*, int> buckets;
    std::map<int32_t, int> orders;
    std::map<Object*, std::pair<int32_t, Object*>> boundScripts;
};

// A fresh persistent manager per test and a temporary folder for its files.
class PersistentManagerTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::string PathFor(const char* name) const { return m_Folder + "/" + name; }
    void WriteFile(const std::string& path, const dynamic_array<uint8_t>& bytes) const;
    PersistentManager& Manager() { return *PersistentManagerInstance(); }

    std::string m_Folder;

private:
    TransferObjectService* m_PreviousService = nullptr;
};
