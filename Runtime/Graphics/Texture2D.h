#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Graphics/AsyncUploadManager.h"
#include "Runtime/Graphics/SharedTextureData.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Transfer/StreamingInfo.h"

// The two-dimensional texture asset. Its pixels live in a CPU copy (a SharedTextureData that the render
// thread may hold too, so every write makes it private first), are uploaded to the device at the size
// the device takes (rescaled or padded otherwise, top levels skipped under the master texture limit),
// or stream from a file of their own through the asynchronous upload manager. Main thread only.
class Texture2D : public Texture
{
    TESSALY_DECLARE_OBJECT_CLASS(Texture2D)

public:
    static constexpr int32_t kClassID = 28;
    static constexpr int kVersion = 2;
    static constexpr int32_t kMaxSize = 16384;

    enum CreationFlags : uint32_t
    {
        kMipMapsRequested = 1,
        kDontFillPixels = 4,
        kKeepDeviceTexture = 8,
        kExternalNativeTexture = 16,
    };

    // Usage mode whose pixels are padded, never rescaled, to the device size.
    static constexpr int32_t kUsagePadded = 6;

    enum EncodeKind : int32_t
    {
        kEncodePNG = 0,
        kEncodeJPG = 1,
    };

    Texture2D(MemLabel label, ObjectCreationMode creationMode);
    ~Texture2D() override;

    // The stored form; defined in Texture2DTransfer.h.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    void CleanupBeforeDestroy() override;
    void AwakeAfterLoad(AwakeMode awakeMode) override;
    void PostLoadPrepare() override;
    void ResetToDefaults() override;
    size_t GetExtraMemoryBytes() const override { return 192; }

    void ApplySettings() override;
    TextureID GetDeviceTextureId() const override;
    int32_t GetGPUWidth() const override { return m_GPUWidth; }
    int32_t GetGPUHeight() const override { return m_GPUHeight; }
    void GetTexelSize(float* x, float* y) const override;
    bool CanUseNonPowerOfTwoSize() const override;
    bool HasReloadableData() const override;
    int32_t GetWidth() const override { return m_Width; }
    int32_t GetHeight() const override { return m_Height; }
    TextureDimension GetTextureDimension() const override { return TextureDimension(m_TextureDimension); }
    void UnloadFromGfxDevice(bool forceUnload) override;
    void ReloadToGfxDevice() override;
    // A copy of one level into destination; without a CPU copy "Texture is not accessible." and false.
    bool ExtractImage(const ImageView& destination, BlitFilter filter, bool pickLevel, int32_t image) const override;

    virtual void UploadToGfxDevice();
    virtual void PrepareStreamedUpload(AsyncUploadRequest& request);
    // The handle of the streamed upload last queued for the pixels; no request when none was.
    virtual AsyncUploadHandle GetUploadRequest() const { return m_AsyncUploadHandle; }
    // The raw format field: -1 until initialised.
    int32_t GetTextureFormat() const { return m_Format; }
    // False, with the texture unchanged, on a size, format or overflow failure. mipCount -1 takes the
    // full chain when kMipMapsRequested is set.
    virtual bool InitTexture(int32_t width, int32_t height, int32_t format, uint32_t flags, int32_t imageCount,
                             int32_t mipCount, void* nativeTexture);
    virtual void ApplyWithMipRebuild();
    virtual void ApplyWithoutMipRebuild();
    virtual void RebuildMipMap();

    void Apply(bool updateMipmaps, bool makeNoLongerReadable);

    // The CPU copy, made private first; false without one.
    bool GetImageView(ImageView& out, int32_t image, int32_t mip);
    void UnshareTextureData();
    void ReleaseData();
    void DeleteGpuTextures();

    const SharedTextureData* GetSharedTextureData() const { return m_TexData; }
    bool IsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    bool IsDataDiscarded() const { return m_DataDiscarded; }
    // The pixels are not to come back: unloads keep the device texture and reloads do nothing.
    void MarkDataDiscarded() { m_DataDiscarded = true; }
    uint32_t GetCreationFlags() const { return m_CreationFlags; }
    bool IsUploaded() const { return m_Uploaded; }
    bool IsUnscaledCopyUploaded() const { return m_UnscaledCopyUploaded; }
    TextureID GetSecondTextureId() const { return m_SecondTexID; }
    const StreamingInfo& GetStreamData() const { return m_StreamData; }

    // Pixel access. Each passes the access check first, which reports once per texture and problem.
    void SetPixel(int32_t image, int32_t x, int32_t y, const ColorRGBAf& color);
    void SetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, int32_t colorCount,
                   const ColorRGBAf* colors, int32_t mip, int32_t image);
    bool GetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, int32_t mip, ColorRGBAf* colors,
                   int32_t image);
    bool GetPixelsRGBA8(int32_t mip, ColorRGBA32* colors, int32_t count);
    ColorRGBAf GetPixelBilinear(int32_t image, float u, float v);
    // Copies a rectangle of the active render target into level 0; flipFlag says the device reads back
    // upside down.
    void ReadPixels(int32_t image, int32_t rectX, int32_t rectY, int32_t rectWidth, int32_t rectHeight, int32_t destX,
                    int32_t destY, bool flipFlag, bool recalculateMipMaps);
    bool EncodeTo(dynamic_array<uint8_t>& out, int32_t kind, int32_t quality);
    bool EncodeToPNG(dynamic_array<uint8_t>& out) { return EncodeTo(out, kEncodePNG, 0); }

protected:
    int32_t UploadColorSpace() const;
    TextureFormat EffectiveFormat() const;

    SharedTextureData* m_TexData = nullptr;
    bool m_Uploaded = false;
    bool m_IsReadable = true;

private:
    enum PixelAccessProblem : uint8_t
    {
        kProblemDegenerate = 1,
        kProblemNoData = 2,
        kProblemNotReadable = 4,
    };

    // The two images an upload sends: the first under the main id, the second under the second id.
    void PrepareUploadData(SharedTextureData*& first, SharedTextureData*& second);
    SharedTextureData* CreateDeviceSizedSharedData(TextureFormat format) const;
    void UploadImage(const SharedTextureData& image, TextureID id, int32_t levels, uint32_t uploadFlags);
    // Whether the data must be rescaled or padded for the device.
    bool NeedsDeviceCopies(int32_t width, int32_t height, TextureFormat format) const;
    bool CheckPixelAccess();
    // The load steps after the stored sizes are read: a new CPU copy and where its stored bytes go, or
    // null when there are none to keep. Sizes that do not describe the stored bytes refuse the pixels.
    uint8_t* AdoptStoredSizes(int32_t width, int32_t height, int32_t format, int32_t mipCount, int32_t imageSize,
                              int32_t imageCount, int32_t byteCount);
    // After the stream data is read: a path must stay inside the data it was read with, and streamed
    // pixels come with no stored bytes.
    void AdoptStreamData(int32_t byteCount);
    void RefuseStoredData(const char* fault);
    // Data of the other byte order: 16- and 32-bit channels swapped in place.
    void SwapStoredPixels();

    int32_t m_TextureDimension = 0;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_Format = -1;
    int32_t m_GPUWidth = 0;
    int32_t m_GPUHeight = 0;
    uint32_t m_CreationFlags = 0;
    bool m_PowerOfTwo = true;
    bool m_UnscaledCopyUploaded = false;
    bool m_DataDiscarded = false;
    uint8_t m_ReportedProblems = 0;
    TextureID m_SecondTexID = 0;
    StreamingInfo m_StreamData;
    AsyncUploadHandle m_AsyncUploadHandle;
};

// The upload handle of a Texture2D or of a class derived from it; no request for any other object.
AsyncUploadHandle GetUploadRequestIfTexture2D(Object& object);
