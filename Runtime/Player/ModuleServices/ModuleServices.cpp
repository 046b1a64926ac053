#include "Runtime/Player/ModuleServices/CameraListService.h"
#include "Runtime/Player/ModuleServices/ImmediateModeGUIService.h"
#include "Runtime/Player/ModuleServices/MeshService.h"
#include "Runtime/Player/ModuleServices/ParticleSystemService.h"
#include "Runtime/Player/ModuleServices/ResourceWorkerService.h"
#include "Runtime/Player/ModuleServices/SceneLoadingService.h"
#include "Runtime/Player/ModuleServices/ShaderService.h"
#include "Runtime/Player/ModuleServices/SplashScreenService.h"
#include "Runtime/Player/ModuleServices/TextureService.h"

namespace moduleservicesdetail
{
SceneLoadingService* s_SceneLoading = nullptr;
ResourceWorkerService* s_ResourceWorkers = nullptr;
SplashScreenService* s_SplashScreen = nullptr;
ShaderService* s_Shaders = nullptr;
MeshService* s_Meshes = nullptr;
CameraListService* s_CameraList = nullptr;
TextureService* s_Textures = nullptr;
ImmediateModeGUIService* s_ImmediateModeGUI = nullptr;
ParticleSystemBeforeRenderHook s_ParticleBeforeRender = nullptr;
} // namespace moduleservicesdetail

void SetSceneLoadingService(SceneLoadingService* service)
{
    moduleservicesdetail::s_SceneLoading = service;
}

SceneLoadingService* GetSceneLoadingService()
{
    return moduleservicesdetail::s_SceneLoading;
}

void SetResourceWorkerService(ResourceWorkerService* service)
{
    moduleservicesdetail::s_ResourceWorkers = service;
}

ResourceWorkerService* GetResourceWorkerService()
{
    return moduleservicesdetail::s_ResourceWorkers;
}

void SetSplashScreenService(SplashScreenService* service)
{
    moduleservicesdetail::s_SplashScreen = service;
}

SplashScreenService* GetSplashScreenService()
{
    return moduleservicesdetail::s_SplashScreen;
}

void SetShaderService(ShaderService* service)
{
    moduleservicesdetail::s_Shaders = service;
}

ShaderService* GetShaderService()
{
    return moduleservicesdetail::s_Shaders;
}

void SetMeshService(MeshService* service)
{
    moduleservicesdetail::s_Meshes = service;
}

MeshService* GetMeshService()
{
    return moduleservicesdetail::s_Meshes;
}

void SetCameraListService(CameraListService* service)
{
    moduleservicesdetail::s_CameraList = service;
}

CameraListService* GetCameraListService()
{
    return moduleservicesdetail::s_CameraList;
}

void SetTextureService(TextureService* service)
{
    moduleservicesdetail::s_Textures = service;
}

TextureService* GetTextureService()
{
    return moduleservicesdetail::s_Textures;
}

void SetImmediateModeGUIService(ImmediateModeGUIService* service)
{
    moduleservicesdetail::s_ImmediateModeGUI = service;
}

ImmediateModeGUIService* GetImmediateModeGUIService()
{
    return moduleservicesdetail::s_ImmediateModeGUI;
}

void SetParticleSystemBeforeRenderHook(ParticleSystemBeforeRenderHook hook)
{
    moduleservicesdetail::s_ParticleBeforeRender = hook;
}

ParticleSystemBeforeRenderHook GetParticleSystemBeforeRenderHook()
{
    return moduleservicesdetail::s_ParticleBeforeRender;
}
