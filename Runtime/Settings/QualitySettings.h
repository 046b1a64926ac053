#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Math/Vector3.h"

// One named quality level. Constructed as the "Fastest" level.
struct QualitySetting
{
    static constexpr int kTransferVersion = 2;

    EngineString name = EngineString("Fastest");
    int32_t pixelLightCount = 0;
    int32_t shadows = 0;
    int32_t shadowResolution = 0;
    int32_t shadowProjection = 1;
    int32_t shadowCascades = 1;
    float shadowDistance = 15.0f;
    float shadowNearPlaneOffset = 3.0f;
    float shadowCascade2Split = 1.0f / 3.0f;
    Vector3f shadowCascade4Split = Vector3f(2.0f / 30.0f, 0.2f, 14.0f / 30.0f);
    int32_t blendWeights = 1;
    int32_t textureQuality = 1;
    int32_t anisotropicTextures = 0;
    int32_t antiAliasing = 0;
    int32_t vSyncCount = 0;
    bool softParticles = false;
    bool softVegetation = false;
    bool realtimeReflectionProbes = false;
    bool billboardsFaceCameraPosition = false;
    float lodBias = 0.3f;
    int32_t maximumLODLevel = 0;
    int32_t particleRaycastBudget = 4;
    int32_t asyncUploadTimeSlice = 2;
    int32_t asyncUploadBufferSize = 4;

    static const char* GetTypeString() { return "QualitySetting"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    // Every value into its valid range.
    void Clamp();
};

// The project's quality levels and the current one. Manager table index 11. Main thread.
class QualitySettings : public GlobalGameManager
{
    TESSALY_DECLARE_OBJECT_CLASS(QualitySettings)

public:
    static constexpr int32_t kClassID = 47;
    static constexpr int kTransferVersion = 5;
    static constexpr int kDefaultLevelCount = 6;
    // The integer player preference that chooses the level at start-up.
    static constexpr const char* kQualityPreferenceKey = "TessalyGraphicsQuality";

    QualitySettings(MemLabel label, ObjectCreationMode creationMode);

    // The six default levels, the last one current.
    void ResetToDefaults() override;
    void CheckConsistency() override;
    // Picks the level from the player preference, clamped to the list, and applies it.
    void AwakeAfterLoad(AwakeMode awakeMode) override;
    // The current level's anisotropic filtering mode and master texture limit (reloading textures
    // when it changes) reach the textures, and the level goes to the applied-level handler.
    void ApplySettings();

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    // "Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic".
    static QualitySetting DefaultLevel(int index);

    const QualitySetting& GetCurrent() const { return m_QualitySettings[static_cast<size_t>(m_CurrentQuality)]; }
    int32_t GetCurrentIndex() const { return m_CurrentQuality; }
    float GetShadowDistance() const { return GetCurrent().shadowDistance; }
    // Negative distances are stored as 0.
    void SetShadowDistance(float distance);

    // Where the level preference is read from; the player installs its preferences. Without a reader
    // the stored level stays.
    using IntPreferenceReader = int32_t (*)(const char* key, int32_t defaultValue);
    static void SetPreferenceReader(IntPreferenceReader reader);
    // Told each applied level: the level-of-detail manager, in a module the settings do not link, takes
    // its bias and maximum level from it. The player installs it; without one nothing else is told.
    using LevelAppliedHandler = void (*)(const QualitySetting& level);
    static void SetLevelAppliedHandler(LevelAppliedHandler handler);

    std::vector<QualitySetting> m_QualitySettings;
    int32_t m_StrippedMaximumLODLevel = 0;
    int32_t m_CurrentQuality = 0;
};

// The loaded quality settings, or null (`QualitySettingsInstance`).
QualitySettings* GetQualitySettings();
