#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

#include "Platform/Enlighten/GeoGuid.h"
#include "Platform/Enlighten/SystemLighting.h"

namespace Enlighten
{
struct RadSystemSolutionSpace;
}

namespace Enlighten
{
struct ColourBuffer;

// What the solver reads of a system's surface colours: the albedo and emissive buffers (null, or a
// buffer of another point count: black). The buffers belong to the host, which keeps them alive and
// unchanged until a flush has passed.
struct SystemAlbedoData
{
    const void* m_Reserved0;
    const void* m_Reserved1;
    const ColourBuffer* m_Albedo;
    const ColourBuffer* m_Emissive;
    const void* m_Reserved2;
    intptr_t m_Version;
};

// One radiosity system in the solver. Its parameters are set on the solver's worker only, through
// commands.
class BaseSystem
{
public:
    // Bits of the update flags.
    enum UpdateFlag : uint32_t
    {
        kEnvironmentChanged = 2,
    };

    explicit BaseSystem(const Geo::GeoGuid& guid) : m_Guid(guid) {}
    virtual ~BaseSystem() = default;

    const Geo::GeoGuid& GetGuid() const { return m_Guid; }
    const Geo::GeoGuid& GetEnvironmentGuid() const { return m_EnvironmentGuid; }
    void SetEnvironmentGuid(const Geo::GeoGuid& guid) { m_EnvironmentGuid = guid; }
    uint32_t GetUpdateFlags() const { return m_UpdateFlags; }
    void SetUpdateFlags(uint32_t flags) { m_UpdateFlags = flags; }
    // Takes the record and marks the surface input changed.
    virtual void SetAlbedoData(const SystemAlbedoData& data);
    const SystemAlbedoData& GetAlbedoData() const { return m_AlbedoData; }
    // Solves still wanted: -1 without limit, n more, 0 none.
    int32_t GetUpdateCounter() const { return m_UpdateCounter; }
    void SetUpdateCounter(int32_t counter) { m_UpdateCounter = counter; }
    // Solves run since the system was made; a solve uses up one of a positive counter.
    uint64_t GetSolveCount() const { return m_SolveCount; }
    // Lights the input points (see SolveSystemLighting) into the output, and writes it into the
    // solution space's textures when one is attached.
    void Solve(const SolveInput& input);
    // The space stays its owner's; set on the worker only.
    void SetSolutionSpace(RadSystemSolutionSpace* space) { m_SolutionSpace = space; }
    RadSystemSolutionSpace* GetSolutionSpace() const { return m_SolutionSpace; }

    void SetInputPoints(std::vector<InputPoint> points) { m_InputPoints = std::move(points); }
    const std::vector<InputPoint>& GetInputPoints() const { return m_InputPoints; }
    // Three floats per input point, from the last solve; read after a flush.
    const std::vector<float>& GetOutput() const { return m_Output; }

private:
    Geo::GeoGuid m_Guid;
    Geo::GeoGuid m_EnvironmentGuid;
    uint32_t m_UpdateFlags = 0;
    SystemAlbedoData m_AlbedoData{};
    int32_t m_UpdateCounter = 0;
    uint64_t m_SolveCount = 0;
    std::vector<InputPoint> m_InputPoints;
    std::vector<float> m_Output;
    RadSystemSolutionSpace* m_SolutionSpace = nullptr;
};

// One set of light probes in the solver.
class BaseProbeSet
{
public:
    explicit BaseProbeSet(const Geo::GeoGuid& guid) : m_Guid(guid) {}
    virtual ~BaseProbeSet() = default;

    const Geo::GeoGuid& GetGuid() const { return m_Guid; }
    const Geo::GeoGuid& GetEnvironmentGuid() const { return m_EnvironmentGuid; }
    void SetEnvironmentGuid(const Geo::GeoGuid& guid) { m_EnvironmentGuid = guid; }
    int32_t GetUpdateCounter() const { return m_UpdateCounter; }
    void SetUpdateCounter(int32_t counter) { m_UpdateCounter = counter; }

    // Three floats of position per probe; the solve writes kProbeFloats floats per probe to the output,
    // which is the host's and holds that many.
    void SetProbes(std::vector<float> positions, float* output)
    {
        m_Positions = std::move(positions);
        m_Output = output;
    }
    size_t GetProbeCount() const { return m_Positions.size() / 3; }
    // Uses up one of a positive counter.
    void Solve(const SolveInput& input);
    // Whether a solve wrote the output since the last ask; any thread.
    bool TakeOutputChanged() { return m_OutputChanged.exchange(false); }

private:
    Geo::GeoGuid m_Guid;
    Geo::GeoGuid m_EnvironmentGuid;
    int32_t m_UpdateCounter = 0;
    std::vector<float> m_Positions;
    float* m_Output = nullptr;
    std::atomic<bool> m_OutputChanged{false};
};
} // namespace Enlighten
