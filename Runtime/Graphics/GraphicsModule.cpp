#include "Runtime/Graphics/GraphicsModule.h"

#include <memory>

#include "Runtime/BaseClasses/BuiltinTexturesService.h"
#include "Runtime/GfxDevice/AsyncUploadQueueAccess.h"
#include "Runtime/Graphics/AsyncUploadQueue.h"
#include "Runtime/Graphics/BlitTextureProvider.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/CubemapArray.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture2DArray.h"
#include "Runtime/Graphics/Texture2DCreationProvider.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Graphics/TextureObjectProvider.h"

namespace
{
TextureObjectProvider s_TextureObjects;
BlitTextureProvider s_BlitTexture;
Texture2DCreationProvider s_Texture2DCreation;
std::unique_ptr<AsyncUploadQueue> s_AsyncUploads;

void ProcessAsyncUploads(GfxDevice& device, int32_t timeSliceMs, int32_t bufferSizeMB, uint32_t awaitedTexture)
{
    s_AsyncUploads->ProcessUploads(device, timeSliceMs, bufferSizeMB, awaitedTexture);
}

void UploadUntilDone(GfxDevice& device, uint32_t texture, AsyncUploadRequest* request, int32_t counter,
                     int32_t bufferSizeMB)
{
    s_AsyncUploads->UploadUntilDone(device, texture, request, counter, bufferSizeMB);
}

const AsyncUploadQueueAccess kAsyncUploadAccess = {&ProcessAsyncUploads, &UploadUntilDone};

void CleanupGraphicsModule()
{
    RegisterAsyncUploadQueueAccess(nullptr);
    SetAsyncUploadManager(nullptr);
    s_AsyncUploads.reset();
    SetTextureObjectService(nullptr);
    SetTexture2DCreationService(nullptr);
    SetBlitTextureService(nullptr);
    SetCreateBuiltinTexturesHook(nullptr);
}
} // namespace

void RegisterGraphicsModule()
{
    Texture::RegisterObjectClass();
    RenderTexture::RegisterObjectClass();
    Texture2D::RegisterObjectClass();
    Cubemap::RegisterObjectClass();
    CubemapArray::RegisterObjectClass();
    Texture2DArray::RegisterObjectClass();
    Texture3D::RegisterObjectClass();
    Sprite::RegisterObjectClass();
    SetTextureObjectService(&s_TextureObjects);
    SetTexture2DCreationService(&s_Texture2DCreation);
    SetBlitTextureService(&s_BlitTexture);
    SetCreateBuiltinTexturesHook(&InitBuiltinTextures);
    s_AsyncUploads = std::make_unique<AsyncUploadQueue>();
    SetAsyncUploadManager(s_AsyncUploads.get());
    RegisterAsyncUploadQueueAccess(&kAsyncUploadAccess);
}

TESSALY_MODULE_REGISTRATION(tessaly_graphics, &RegisterGraphicsModule, &CleanupGraphicsModule);
