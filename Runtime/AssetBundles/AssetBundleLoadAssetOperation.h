#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Scenes/PreloadManagerOperation.h"

class AssetBundle;
class Object;
struct ClassTypeRecord;

// A request for assets of a loaded bundle: by asset name, or all of them, of one class and its
// subclasses. Completed on the main thread, either at once (CompleteNow) or when the preload manager
// integrates it; its listed objects stay out of the unused-asset collection while it lives.
class AssetBundleLoadAssetOperation : public PreloadManagerOperation
{
public:
    // An empty name asks for every asset of the bundle; a null type for objects of any class.
    static AssetBundleLoadAssetOperation* Create(AssetBundle& bundle, const char* name, const ClassTypeRecord* type);

    bool IsDone() const override { return m_Done.load(); }
    void Perform() override {}
    void IntegrateMainThread() override { CompleteNow(); }
    std::string GetDebugName() const override { return "AssetBundleLoadAssetOperation"; }

    // Expands the listed assets with everything they need and loads them. Main thread.
    void CompleteNow();
    // The first result of the requested class, or null; completes the request first.
    Object* GetAsset();
    std::vector<Object*> GetAllAssets();

    const dynamic_array<int32_t>& GetAssetInstanceIDs() const { return m_AssetInstanceIDs; }
    const dynamic_array<int32_t>& GetSecondInstanceIDs() const { return m_SecondInstanceIDs; }

protected:
    AssetBundleLoadAssetOperation(int32_t bundleInstanceID, const ClassTypeRecord* type);
    ~AssetBundleLoadAssetOperation() override;
    friend class PreloadManagerOperation;

private:
    // Null when the result's object is gone or of another class.
    Object* MatchingResult(int32_t instanceID) const;

    int32_t m_BundleInstanceID;
    const ClassTypeRecord* m_RequestedType;
    dynamic_array<int32_t> m_Results;
    dynamic_array<int32_t> m_AssetInstanceIDs;
    dynamic_array<int32_t> m_SecondInstanceIDs;
    std::atomic<bool> m_Done{false};
};
