#pragma once
#include <cstdint>
#include <type_traits>

#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/ParticleSystem/Values/MinMaxCurveTransfer.h"

class ParticleBuffer;

// Salts of a particle's start frame, frame-over-time and row picks.
inline constexpr uint32_t kUVStartFrameRandomSalt = 1454627760u;
inline constexpr uint32_t kUVFrameOverTimeRandomSalt = 326370691u;
inline constexpr uint32_t kUVRowRandomSalt = 2941263940u;

// Which frames of the sheet a particle runs through; stored, so the values are fixed.
enum UVAnimationType : int32_t
{
    kUVAnimationWholeSheet = 0,
    kUVAnimationSingleRow = 1,
};

// Animates particles through the frames of a texture sheet over their life.
class UVModule : public ParticleSystemModule
{
public:
    UVModule() : ParticleSystemModule(false) { ResetToDefaults(); }

    static const char* GetTypeString() { return "UVModule"; }
    void ResetToDefaults();
    void CheckConsistency();
    // Writes each particle's place on the sheet, in [0, 1), over the whole sheet or within its row.
    void Update(const ParticleBuffer& particles, float* sheetPositions) const;
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
        {
            TransferEnabled(transfer);
            transfer.Transfer(frameOverTime, "frameOverTime");
            transfer.Transfer(startFrame, "startFrame");
            transfer.Transfer(tilesX, "tilesX");
            transfer.Transfer(tilesY, "tilesY");
            int32_t type = animationType;
            transfer.Transfer(type, "animationType");
            animationType = static_cast<UVAnimationType>(type);
            transfer.Transfer(rowIndex, "rowIndex");
            transfer.Transfer(cycles, "cycles");
            transfer.Transfer(uvChannelMask, "uvChannelMask");
            transfer.Transfer(flipU, "flipU");
            transfer.Transfer(flipV, "flipV");
            transfer.Transfer(randomRow, "randomRow");
            transfer.Align();
        }
    }

    MinMaxCurve frameOverTime;
    MinMaxCurve startFrame;
    int32_t tilesX = 1;
    int32_t tilesY = 1;
    UVAnimationType animationType = kUVAnimationWholeSheet;
    int32_t rowIndex = 0;
    float cycles = 1;
    int32_t uvChannelMask = -1;
    // Probabilities of mirroring a particle's texture in U and V.
    float flipU = 0;
    float flipV = 0;
    bool randomRow = true;
};
