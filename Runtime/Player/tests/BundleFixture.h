#pragma once
#include <string>

class Object;

// A bundle folder under /tmp written with the content writer, removed again with the fixture: "Data"
// with an empty "Managed" folder, and on request the files start-up reads first (the managers in
// "globalgamemanagers", the build settings naming the first scene, and a built-in resource file without
// objects), the preload data ("globalgamemanagers.assets") and an empty first scene.
class BundleFixture
{
public:
    BundleFixture();
    ~BundleFixture();
    BundleFixture(const BundleFixture&) = delete;
    BundleFixture& operator=(const BundleFixture&) = delete;

    const std::string& BundlePath() const { return m_Bundle; }
    const std::string& DataPath() const { return m_Data; }

    // adjust, when given, may change each manager (with its table index) before it is written.
    using ManagerAdjustment = void (*)(Object& manager, int index);
    bool WriteGlobalGameManagers(const char* firstScene, ManagerAdjustment adjust = nullptr);
    bool WritePreloadData();
    // The first scene's files, "level0" and "sharedassets0.assets", without objects.
    bool WriteEmptyFirstScene();

private:
    std::string m_Bundle;
    std::string m_Data;
};

// Destroys what the engine loaded from a bundle and drops the persistent manager, so that the next
// start-up in this process reads its bundle afresh.
void ForgetLoadedBundle();
