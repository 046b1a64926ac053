#pragma once
#include "Runtime/GfxDevice/FastPropertyName.h"

// The built-in shader parameters that the render loops set per object. All are built-in names, so their
// ids index the device's built-in value block.
struct PerObjectConstantNames
{
    FastPropertyName lodFade;
    FastPropertyName worldTransformParams;
    FastPropertyName lightmapST;
    FastPropertyName dynamicLightmapST;
    FastPropertyName shAr, shAg, shAb, shBr, shBg, shBb, shC;
    FastPropertyName probeVolumeMin;
    FastPropertyName probeVolumeSizeInv;
    FastPropertyName probeVolumeParams;
    FastPropertyName probeVolumeWorldToObject;
    FastPropertyName probeVolumeSH;
    FastPropertyName specCube[2];
    FastPropertyName specCubeHDR[2];
    FastPropertyName specCubeBoxMin[2];
    FastPropertyName specCubeBoxMax[2];
    FastPropertyName specCubeProbePosition[2];
};

const PerObjectConstantNames& GetPerObjectConstantNames();
