#include "Runtime/Camera/RenderLoops/PerObjectConstantNames.h"

namespace perobjectconstantnamesdetail
{
// Assigned during static initialisation: the property registry replays the assignments into these very
// objects once it exists.
struct RegisteredNames : PerObjectConstantNames
{
    RegisteredNames()
    {
        lodFade.AssignFromName("tessaly_LODFade");
        worldTransformParams.AssignFromName("tessaly_WorldTransformParams");
        lightmapST.AssignFromName("tessaly_LightmapST");
        dynamicLightmapST.AssignFromName("tessaly_DynamicLightmapST");
        shAr.AssignFromName("tessaly_SHAr");
        shAg.AssignFromName("tessaly_SHAg");
        shAb.AssignFromName("tessaly_SHAb");
        shBr.AssignFromName("tessaly_SHBr");
        shBg.AssignFromName("tessaly_SHBg");
        shBb.AssignFromName("tessaly_SHBb");
        shC.AssignFromName("tessaly_SHC");
        probeVolumeMin.AssignFromName("tessaly_ProbeVolumeMin");
        probeVolumeSizeInv.AssignFromName("tessaly_ProbeVolumeSizeInv");
        probeVolumeParams.AssignFromName("tessaly_ProbeVolumeParams");
        probeVolumeWorldToObject.AssignFromName("tessaly_ProbeVolumeWorldToObject");
        probeVolumeSH.AssignFromName("tessaly_ProbeVolumeSH");
        specCube[0].AssignFromName("tessaly_SpecCube0");
        specCube[1].AssignFromName("tessaly_SpecCube1");
        specCubeHDR[0].AssignFromName("tessaly_SpecCube0_HDR");
        specCubeHDR[1].AssignFromName("tessaly_SpecCube1_HDR");
        specCubeBoxMin[0].AssignFromName("tessaly_SpecCube0_BoxMin");
        specCubeBoxMin[1].AssignFromName("tessaly_SpecCube1_BoxMin");
        specCubeBoxMax[0].AssignFromName("tessaly_SpecCube0_BoxMax");
        specCubeBoxMax[1].AssignFromName("tessaly_SpecCube1_BoxMax");
        specCubeProbePosition[0].AssignFromName("tessaly_SpecCube0_ProbePosition");
        specCubeProbePosition[1].AssignFromName("tessaly_SpecCube1_ProbePosition");
    }
};

RegisteredNames s_Names;
} // namespace perobjectconstantnamesdetail

using namespace perobjectconstantnamesdetail;

const PerObjectConstantNames& GetPerObjectConstantNames()
{
    return s_Names;
}
