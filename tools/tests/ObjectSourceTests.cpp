#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/FMOD/Decoded.h"
#include "Runtime/Audio/clip/AudioClip.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/ImageLoading.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Renderer/SkinnedMeshRenderer.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/ImageView.h"
#include "Runtime/Image/PNGEncoding.h"
#include "Runtime/Image/TextureFormatUtilities.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Transform/Transform.h"
#include "tools/Content/SampleBundle.h"
#include "tools/tests/ContentTestSupport.h"

namespace
{
// The smallest bundle start-up takes, whose one scene is "Assets/A.tessaly".
const char* const kBundle = R"({"managers": {"PlayerSettings": {}, "InputManager": {}, "GraphicsSettings": {},
    "QualitySettings": {}, "RuntimeInitializeOnLoadManager": {}, "BuildSettings": {"scenes": ["Assets/A.tessaly"]}}})";

// A shader source of three properties whose one program draws on OpenGL ES 3; FRAGMENT_TEXT is its fragment
// stage's body.
const char* const kShaderSource = R"({"shader": {"m_Name": "Tests/Sourced", "m_ParsedForm": {"m_Name": "Tests/Sourced",
    "m_PropInfo": {"m_Props": [{"m_Name": "_MainTex", "m_Type": 4}, {"m_Name": "_Color"},
                               {"m_Name": "_Glossiness", "m_Type": 2}]}}},
 "programs": [{"glsl": "#version 300 es\n#ifdef VERTEX\nin highp vec4 _glesVertex;\nvoid main() { gl_Position = _glesVertex; }\n#endif\n#ifdef FRAGMENT\nout lowp vec4 color;\nvoid main() { FRAGMENT_TEXT }\n#endif\n",
               "metal": "", "metalVertex": "v", "metalFragment": "f"}]})";

// The picture the textures come from, 4x2, its top row first as a PNG holds it.
constexpr int kPictureWidth = 4;
constexpr int kPictureHeight = 2;
constexpr uint8_t kPicture[kPictureHeight][kPictureWidth][4] = {
    {{200, 0, 0, 255}, {100, 4, 0, 251}, {0, 40, 8, 128}, {0, 80, 12, 0}},
    {{16, 0, 100, 255}, {48, 8, 200, 255}, {4, 20, 40, 64}, {8, 60, 4, 32}},
};

// A mesh of three positions whose third index is the given one.
std::string MeshObject(int thirdIndex)
{
    std::string vertexBytes;
    for (int i = 0; i < 36; i++)
        vertexBytes += i == 0 ? "0" : ", 0";
    return R"({"class": "Mesh", "id": 7, "fields": {"m_Name": "Triangle",
        "m_SubMeshes": [{"firstByte": 0, "indexCount": 3, "topology": 0, "firstVertex": 0, "vertexCount": 3}],
        "m_IndexBuffer": [0, 0, 1, 0, )" +
           std::to_string(thirdIndex) + R"(, 0],
        "m_VertexData": {"m_CurrentChannels": 1, "m_VertexCount": 3,
            "m_Channels": [{"stream": 0, "offset": 0, "format": 0, "dimension": 3}, {}, {}, {}, {}, {}, {}, {}],
            "m_DataSize": [)" +
           vertexBytes + "]}}}";
}

// A material of the sourced shader at id 2, saving the texture at id 3 and the given colour property.
std::string MaterialObject(const char* colorProperty)
{
    return std::string(R"({"class": "Material", "id": 6, "fields": {"m_Name": "Crate",
        "m_Shader": {"m_FileID": 0, "m_PathID": 2}, "m_SavedProperties": {
        "m_TexEnvs": [{"first": {"name": "_MainTex"}, "second": {"m_Texture": {"m_FileID": 0, "m_PathID": 3},
                       "m_Scale": {"x": 1, "y": 1}}}],
        "m_Colors": [{"first": {"name": ")") +
           colorProperty + R"("}, "second": {"r": 1, "g": 0.5, "b": 0, "a": 1}}]}}})";
}

const char* const kShaderObject = R"({"class": "Shader", "id": 2, "source": "Shaders/Sourced.shader.json"})";

// A WAV file of 16-bit mono PCM at 22050 Hz: 0, 0.5, -0.5, 1 (as 32767).
const uint8_t kWav[] = {'R', 'I', 'F', 'F', 44, 0, 0,    0,    'W', 'A', 'V',  'E',  'f', 'm',  't',  ' ', 16, 0,
                        0,   0,   1,   0,   1,  0, 0x22, 0x56, 0,   0,   0x44, 0xac, 0,   0,    2,    0,   16, 0,
                        'd', 'a', 't', 'a', 8,  0, 0,    0,    0,   0,   0,    0x40, 0,   0xc0, 0xff, 0x7f};

class ObjectSourceTest : public ContentFolderTest
{
protected:
    ObjectSourceTest() : ContentFolderTest("sources") {}
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ContentFolderTest::SetUp());
        m_Data = m_Folder + "/Data";
        WriteFile("bundle.json", kBundle);
        WriteShader("color = vec4(1.0);");
        WritePicture("Textures/Picture.png");
        WriteFile("Sounds/Tone.wav", std::string(std::begin(kWav), std::end(kWav)));
    }

    std::string WriteFile(const std::string& name, const std::string& text) const
    {
        const std::string path = m_Folder + "/" + name;
        EXPECT_TRUE(CreateDirectoryRecursive(path.substr(0, path.rfind('/')).c_str()));
        EXPECT_TRUE(WriteBytesToFile(text.data(), text.size(), path.c_str()));
        return path;
    }
    std::string WriteShader(const std::string& fragment) const
    {
        std::string text = kShaderSource;
        text.replace(text.find("FRAGMENT_TEXT"), std::strlen("FRAGMENT_TEXT"), fragment);
        return WriteFile("Shaders/Sourced.shader.json", text);
    }
    // The picture through the engine's own encoder, which writes no gamma.
    std::string WritePicture(const std::string& name) const
    {
        return WriteEncoded(name, kPictureWidth, kPictureHeight, &kPicture[0][0][0]);
    }
    std::string WriteEncoded(const std::string& name, int width, int height, const uint8_t* topRowFirst) const
    {
        ImageView view;
        view.Init(kTexFormatRGBA32, width, height, width * 4, const_cast<uint8_t*>(topRowFirst));
        dynamic_array<uint8_t> file(kMemTempAlloc);
        EXPECT_TRUE(EncodeImageToPNG(view, file, kPNGFirstRowFirst));
        return WriteFile(name, std::string(file.begin(), file.end()));
    }
    // The picture through libpng's own writer, which marks it sRGB: its gamma is corrected as it loads.
    std::string WriteMarkedSRGB(const std::string& name) const
    {
        const std::string path = m_Folder + "/" + name;
        EXPECT_TRUE(CreateDirectoryRecursive(path.substr(0, path.rfind('/')).c_str()));
        png_image image;
        std::memset(&image, 0, sizeof(image));
        image.version = PNG_IMAGE_VERSION;
        image.width = kPictureWidth;
        image.height = kPictureHeight;
        image.format = PNG_FORMAT_RGBA;
        EXPECT_NE(png_image_write_to_file(&image, path.c_str(), 0, kPicture, 0, nullptr), 0) << image.message;
        return path;
    }
    std::string WriteScene(const std::vector<std::string>& objects) const
    {
        std::string text = "[\n";
        for (size_t i = 0; i < objects.size(); i++)
            text += objects[i] + (i + 1 < objects.size() ? ",\n" : "\n");
        return WriteFile("Assets/A.tessaly", text + "]\n");
    }
    bool Build(std::string& error) const
    {
        return WriteSampleBundle((m_Folder + "/bundle.json").c_str(), m_Data.c_str(), error);
    }

    std::string m_Data;
};

// The level's bytes, its rows in the order stored.
std::vector<uint8_t> LevelBytes(Texture2D& texture, int32_t mip)
{
    ImageView view;
    EXPECT_TRUE(texture.GetImageView(view, 0, mip)) << mip;
    std::vector<uint8_t> bytes;
    for (int32_t row = 0; row < view.height; row++)
        bytes.insert(bytes.end(), view.Row(row), view.Row(row) + view.rowBytes);
    return bytes;
}

TEST_F(ObjectSourceTest, TexturesComeFromThePngAndAShaderFromItsSourceAsTheSceneLoadsThem)
{
    WriteScene({kShaderObject,
                R"({"class": "Texture2D", "id": 3, "source": "Textures/Picture.png", "fields": {"m_Name": "Picture",
                    "m_TextureSettings": {"m_FilterMode": 0, "m_Aniso": 2, "m_MipBias": -0.5, "m_WrapMode": 1},
                    "m_ColorSpace": 1}})",
                R"({"class": "Texture2D", "id": 4, "source": "Textures/Picture.png",
                    "fields": {"m_TextureFormat": 3, "m_MipCount": 1}})",
                R"({"class": "Texture2D", "id": 5, "source": "Textures/Picture.png",
                    "fields": {"m_TextureFormat": 1, "m_MipCount": 1, "m_IsReadable": true}})",
                MaterialObject("_Color"), MeshObject(2)});
    std::string error;
    ASSERT_TRUE(Build(error)) << error;

    LogCapture log;
    const std::string level = m_Data + "/level0";
    PersistentManager& manager = *PersistentManagerInstance();
    manager.LoadFileCompletely(level.c_str());
    auto loaded = [&](int64_t pathID)
    { return DereferencePPtr(manager.GetInstanceIDFromPathAndFileID(level.c_str(), pathID)); };
    auto* rgba = dynamic_cast<Texture2D*>(loaded(3));
    auto* rgb = dynamic_cast<Texture2D*>(loaded(4));
    auto* alpha = dynamic_cast<Texture2D*>(loaded(5));
    ASSERT_NE(rgba, nullptr);
    ASSERT_NE(rgb, nullptr);
    ASSERT_NE(alpha, nullptr);
    EXPECT_FALSE(log.Contains("refused")) << log.Entries()[0].message;

    // The full chain of a 4x2 picture: 2x1, then 1x1. Textures keep their bottom row first: the PNG's last
    // row.
    EXPECT_STREQ(rgba->GetName(), "Picture");
    EXPECT_EQ(rgba->GetWidth(), 4);
    EXPECT_EQ(rgba->GetHeight(), 2);
    EXPECT_EQ(rgba->GetTextureFormat(), kTexFormatRGBA32);
    EXPECT_EQ(rgba->GetTextureDimension(), kTexDim2D);
    ASSERT_NE(rgba->GetSharedTextureData(), nullptr);
    EXPECT_EQ(rgba->GetSharedTextureData()->GetMipCount(), 3);
    EXPECT_EQ(rgba->GetSettings().m_FilterMode, 0);
    EXPECT_EQ(rgba->GetSettings().m_Aniso, 2);
    EXPECT_FLOAT_EQ(rgba->GetSettings().m_MipBias, -0.5f);
    EXPECT_EQ(rgba->GetSettings().m_WrapMode, 1);
    EXPECT_EQ(rgba->GetStoredColorSpace(), 1);
    std::vector<uint8_t> base;
    for (int row : {1, 0})
        for (int x = 0; x < kPictureWidth; x++)
            base.insert(base.end(), kPicture[row][x], kPicture[row][x] + 4);
    EXPECT_EQ(LevelBytes(*rgba, 0), base);

    // The other formats keep the channels they have, at the base level alone.
    std::vector<uint8_t> colors, alphas;
    for (size_t i = 0; i < base.size(); i += 4)
    {
        colors.insert(colors.end(), base.begin() + long(i), base.begin() + long(i) + 3);
        alphas.push_back(base[i + 3]);
    }
    EXPECT_EQ(rgb->GetTextureFormat(), kTexFormatRGB24);
    EXPECT_EQ(rgb->GetSharedTextureData()->GetMipCount(), 1);
    EXPECT_EQ(LevelBytes(*rgb, 0), colors);
    EXPECT_EQ(alpha->GetTextureFormat(), kTexFormatAlpha8);
    EXPECT_EQ(LevelBytes(*alpha, 0), alphas);

    // The shader from its source is the material's, which saves the texture.
    auto* shader = dynamic_cast<Shader*>(loaded(2));
    auto* material = dynamic_cast<Material*>(loaded(6));
    ASSERT_NE(shader, nullptr);
    ASSERT_NE(material, nullptr);
    EXPECT_STREQ(shader->GetName(), "Tests/Sourced");
    EXPECT_EQ(material->GetShaderInstanceID(), shader->GetInstanceID());
    FastPropertyName mainTex;
    mainTex.AssignFromName("_MainTex");
    EXPECT_EQ(material->GetTextureProperty(mainTex.index), rgba);
    auto* mesh = dynamic_cast<Mesh*>(loaded(7));
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetVertexCount(), 3u);
}

// A game object of the given id with a transform at id + 1 and, when given, one more component.
std::string GameObjectWithTransform(int id, const char* name, int extraComponent)
{
    const std::string self = std::to_string(id);
    std::string components = R"([{"component": {"m_FileID": 0, "m_PathID": )" + std::to_string(id + 1) + "}}";
    if (extraComponent != 0)
        components += R"(, {"component": {"m_FileID": 0, "m_PathID": )" + std::to_string(extraComponent) + "}}";
    return R"({"class": "GameObject", "id": )" + self + R"(, "fields": {"m_Component": )" + components +
           R"(], "m_Name": ")" + name + R"(", "m_IsActive": true}},
        {"class": "Transform", "id": )" +
           std::to_string(id + 1) + R"(, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": )" + self + "}}}";
}

TEST_F(ObjectSourceTest, ASkinnedMeshRendererLoadsWithItsMeshBonesAndRootBoneAndJoinsTheSkinningPass)
{
    WriteScene({MeshObject(2), GameObjectWithTransform(10, "Skinned", 12), GameObjectWithTransform(20, "A", 0),
                GameObjectWithTransform(30, "B", 0),
                R"({"class": "SkinnedMeshRenderer", "id": 12, "fields": {
                    "m_GameObject": {"m_FileID": 0, "m_PathID": 10}, "m_Enabled": true,
                    "m_Quality": 2, "m_Mesh": {"m_FileID": 0, "m_PathID": 7},
                    "m_Bones": [{"m_FileID": 0, "m_PathID": 21}, {"m_FileID": 0, "m_PathID": 31}],
                    "m_BlendShapeWeights": [0.5], "m_RootBone": {"m_FileID": 0, "m_PathID": 31}}})"});
    std::string error;
    ASSERT_TRUE(Build(error)) << error;

    const std::string level = m_Data + "/level0";
    PersistentManager& manager = *PersistentManagerInstance();
    manager.LoadFileCompletely(level.c_str());
    auto loaded = [&](int64_t pathID)
    { return DereferencePPtr(manager.GetInstanceIDFromPathAndFileID(level.c_str(), pathID)); };
    auto* renderer = dynamic_cast<SkinnedMeshRenderer*>(loaded(12));
    auto* mesh = dynamic_cast<Mesh*>(loaded(7));
    auto* a = dynamic_cast<Transform*>(loaded(21));
    auto* b = dynamic_cast<Transform*>(loaded(31));
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(renderer->GetCachedMesh(), mesh);
    EXPECT_EQ(renderer->GetQuality(), 2);
    ASSERT_EQ(renderer->GetBones().size(), 2u);
    EXPECT_EQ(renderer->GetBones()[0].Dereference(), a);
    EXPECT_EQ(renderer->GetBones()[1].Dereference(), b);
    EXPECT_EQ(renderer->GetActualRootBone(), b);
    ASSERT_EQ(renderer->GetBlendShapeWeights().size(), 1u);
    EXPECT_EQ(renderer->GetBlendShapeWeights()[0], 0.5f);
    bool listed = false;
    for (SkinnedMeshRenderer* r = SkinnedMeshRenderer::FirstInSkinningList(); r != nullptr; r = r->NextInSkinningList())
        listed = listed || r == renderer;
    EXPECT_TRUE(listed);
}

// A clip from a WAV file takes its format from the header and names its bytes in the level's resource file.
TEST_F(ObjectSourceTest, AClipFromAWavFileNamesItsSoundInTheResourceFileBesideItsOwn)
{
    WriteScene({R"({"class": "AudioClip", "id": 2, "source": "Sounds/Tone.wav", "fields": {"m_Name": "Tone"}})",
                R"({"class": "AudioClip", "id": 3, "source": "Sounds/Tone.wav", "fields": {"m_LoadType": 1}})"});
    std::string error;
    ASSERT_TRUE(Build(error)) << error;
    const std::string level = m_Data + "/level0";
    PersistentManager& manager = *PersistentManagerInstance();
    manager.LoadFileCompletely(level.c_str());
    auto* tone = dynamic_cast<AudioClip*>(DereferencePPtr(manager.GetInstanceIDFromPathAndFileID(level.c_str(), 2)));
    auto* compressed =
        dynamic_cast<AudioClip*>(DereferencePPtr(manager.GetInstanceIDFromPathAndFileID(level.c_str(), 3)));
    ASSERT_NE(tone, nullptr);
    ASSERT_NE(compressed, nullptr);
    EXPECT_STREQ(tone->GetName(), "Tone");
    EXPECT_EQ(tone->m_Channels, 1);
    EXPECT_EQ(tone->m_Frequency, 22050);
    EXPECT_EQ(tone->m_BitsPerSample, 16);
    EXPECT_FLOAT_EQ(tone->m_Length, 4.0f / 22050.0f);
    EXPECT_EQ(compressed->m_LoadType, SampleClip::kCompressedInMemory);
    EXPECT_STREQ(tone->GetResource().m_Source.c_str(), "level0.resource");
    EXPECT_EQ(tone->GetResource().m_Offset, 0u);
    EXPECT_EQ(compressed->GetResource().m_Offset % 16, 0u) << "each sound starts on a 16-byte boundary";

    EngineString resource;
    ASSERT_TRUE(ReadTextFile(resource, (m_Data + "/level0.resource").c_str()));
    for (const AudioClip* clip : {tone, compressed})
    {
        const StreamedResource& range = clip->GetResource();
        ASSERT_LE(range.m_Offset + range.m_Size, resource.size());
        FMOD::FloatBuffer samples(FMOD::kMemoryNormal);
        FMOD::Decoded decoded;
        ASSERT_EQ(FMOD::ReadWav(reinterpret_cast<const uint8_t*>(resource.c_str()) + range.m_Offset, range.m_Size, 8,
                                samples, decoded),
                  FMOD::kOk);
        ASSERT_EQ(decoded.frames, 4u);
        EXPECT_EQ(std::vector<float>(samples.Data(), samples.Data() + 4),
                  (std::vector<float>{0.0f, 0.5f, -0.5f, 32767.0f / 32768.0f}));
    }
}

// The tool's import and the runtime's load of the same file hold the same pixels at every level: the engine's
// encoder's picture, libpng's marked sRGB (its gamma corrected) and an odd size, whose levels halve odd edges.
TEST_F(ObjectSourceTest, AnImportedPngHoldsThePixelsAndLevelsTheRuntimeLoadsFromIt)
{
    uint8_t odd[3][5][4];
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 5; x++)
            for (int c = 0; c < 4; c++)
                odd[y][x][c] = uint8_t(37 * x + 91 * y + 53 * c + x * y * c);
    const std::string pictures[] = {WritePicture("Textures/Picture.png"), WriteMarkedSRGB("Textures/Marked.png"),
                                    WriteEncoded("Textures/Odd.png", 5, 3, &odd[0][0][0])};
    WriteScene({R"({"class": "Texture2D", "id": 3, "source": "Textures/Picture.png"})",
                R"({"class": "Texture2D", "id": 4, "source": "Textures/Marked.png"})",
                R"({"class": "Texture2D", "id": 5, "source": "Textures/Odd.png"})"});
    std::string error;
    ASSERT_TRUE(Build(error)) << error;
    const std::string level = m_Data + "/level0";
    PersistentManager& manager = *PersistentManagerInstance();
    manager.LoadFileCompletely(level.c_str());

    for (int64_t pathID = 3; pathID <= 5; pathID++)
    {
        const std::string& picture = pictures[pathID - 3];
        SCOPED_TRACE(picture);
        auto* imported =
            dynamic_cast<Texture2D*>(DereferencePPtr(manager.GetInstanceIDFromPathAndFileID(level.c_str(), pathID)));
        ASSERT_NE(imported, nullptr);
        EngineString bytes;
        ASSERT_TRUE(ReadTextFile(bytes, picture.c_str()));
        // A texture as a script makes one, then given the file's bytes.
        auto* loaded = static_cast<Texture2D*>(
            Object::Produce(Texture2D::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        loaded->ResetToDefaults();
        ASSERT_TRUE(loaded->InitTexture(2, 2, kTexFormatARGB32, Texture2D::kMipMapsRequested, 1, -1, nullptr));
        ASSERT_TRUE(LoadImageIntoTextureAndApply(*loaded, reinterpret_cast<const uint8_t*>(bytes.c_str()), bytes.size(),
                                                 false, false));

        // Every level the pixels hold; the runtime's count is the device's, which may round the size up.
        const int32_t levels = ComputeMipCount(imported->GetWidth(), imported->GetHeight(), 1);
        EXPECT_EQ(imported->GetSharedTextureData()->GetMipCount(), levels);
        for (int32_t mip = 0; mip < levels; mip++)
        {
            // The runtime loads ARGB, the tool imports RGBA.
            std::vector<uint8_t> runtime = LevelBytes(*loaded, mip);
            for (size_t i = 0; i + 4 <= runtime.size(); i += 4)
                std::rotate(runtime.begin() + long(i), runtime.begin() + long(i) + 1, runtime.begin() + long(i) + 4);
            EXPECT_EQ(LevelBytes(*imported, mip), runtime) << "level " << mip;
        }
        Object::DestroyAndFree(loaded);
    }
}

enum Damage
{
    kUndamaged,
    kCutShort,
    // A flipped bit in the header chunk's checksum, which the runtime would overlook.
    kBadHeaderChecksum,
};
// The signature, then the header chunk's length, type and 13 bytes.
constexpr size_t kHeaderChecksumOffset = 8 + 8 + 13;

// Each broken source is named with its file and the reason, and no file of the bundle is written.
TEST_F(ObjectSourceTest, BrokenSourcesAreRefusedWithTheirFileAndReasonAndWriteNothing)
{
    const struct
    {
        std::vector<std::string> objects;
        std::vector<std::string> named;
        // Changes the folder's files before the build.
        std::string fragment = "color = vec4(1.0);";
        Damage damage = kUndamaged;
    } cases[] = {
        {{kShaderObject},
         {"Assets/A.tessaly:2: object 2 (Shader): ",
          "Shaders/Sourced.shader.json:4: program 0 (no keywords): its \"glsl\" text is refused: the fragment stage "
          "does not compile: ",
          "undeclaredTint"},
         "color = undeclaredTint;"},
        {{R"({"class": "Texture2D", "id": 3, "source": "Textures/Picture.png"})"},
         {"Assets/A.tessaly:2: object 3 (Texture2D): ", "Textures/Picture.png' does not decode as a PNG"},
         "color = vec4(1.0);",
         kCutShort},
        {{R"({"class": "Texture2D", "id": 3, "source": "Textures/Picture.png"})"},
         {"Assets/A.tessaly:2: object 3 (Texture2D): ", "Textures/Picture.png' does not decode as a PNG"},
         "color = vec4(1.0);",
         kBadHeaderChecksum},
        {{R"({"class": "Texture2D", "id": 3, "source": "Textures/Missing.png"})"},
         {"Assets/A.tessaly:2: object 3 (Texture2D): Could not read '", "Textures/Missing.png'"}},
        {{MeshObject(3)},
         {"Assets/A.tessaly:2: object 7 (Mesh): its stored geometry does not read back whole: ",
          "holds an index beyond its vertices"}},
        {{kShaderObject, R"({"class": "Texture2D", "id": 3, "source": "Textures/Picture.png"})",
          MaterialObject("_Tint")},
         {"Assets/A.tessaly:8: object 6 (Material): the shader \"Tests/Sourced\" declares no property \"_Tint\""}},
        {{R"({"class": "Texture2D", "id": 3, "source": "Textures/../../Picture.png"})"},
         {"Assets/A.tessaly:2: object 3 (Texture2D): \"source\" is a path relative to the content folder"}},
        {{R"({"class": "Texture2D", "id": 3, "source": "/etc/Picture.png"})"},
         {"Assets/A.tessaly:2: object 3 (Texture2D): \"source\" is a path relative to the content folder"}},
        {{R"({"class": "Transform", "id": 1, "source": "Textures/Picture.png"})"},
         {"Assets/A.tessaly:2: object 1 (Transform): only a Shader, a Texture2D or an AudioClip takes its content "
          "from a \"source\""}},
        {{R"({"class": "AudioClip", "id": 3, "source": "Sounds/Tone.wav", "fields": {"m_Channels": 2}})"},
         {"object 3 (AudioClip): \"m_Channels\" is not an import setting of a clip from a WAV file"}},
        {{R"({"class": "AudioClip", "id": 3, "source": "Textures/Picture.png"})"},
         {"Assets/A.tessaly:2: object 3 (AudioClip): '", "Textures/Picture.png' is not a WAV file"}},
        {{R"({"class": "Shader", "id": 2, "source": "Shaders/Sourced.shader.json", "fields": {"m_Name": "x"}})"},
         {"Assets/A.tessaly:2: object 2 (Shader): a shader from a \"source\" takes its fields from that file"}},
        {{R"({"class": "Texture2D", "id": 3, "source": "Textures/Picture.png", "fields": {"m_Width": 4}})"},
         {"Assets/A.tessaly:2: object 3 (Texture2D): \"m_Width\" is not given: the import fills it from the PNG"}},
        {{R"({"class": "Texture2D", "id": 3, "source": "Textures/Picture.png", "fields": {"m_LightmapFormat": 1}})"},
         {"\"m_LightmapFormat\" is not an import setting of a texture from a PNG"}},
        {{R"({"class": "Texture2D", "id": 3, "source": "Textures/Picture.png", "fields": {"m_TextureFormat": 10}})"},
         {"object 3 (Texture2D): \"m_TextureFormat\" of a texture from a PNG is 1 (Alpha8), 3 (RGB24) or 4 (RGBA32)"}},
        {{R"({"class": "Texture2D", "id": 3, "source": "Textures/Picture.png", "fields": {"m_MipCount": 2}})"},
         {"object 3 (Texture2D): \"m_MipCount\" of a texture from a PNG is 1"}},
        {{R"({"class": "Texture2D", "id": 3, "source": "Textures/Picture.png",
              "fields": {"m_TextureSettings": {"m_WrapMode": "clamp"}}})"},
         {"Assets/A.tessaly:3: object 3 (Texture2D): \"m_TextureSettings.m_WrapMode\" must be an integer"}},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.named[0]);
        WriteScene(entry.objects);
        WriteShader(entry.fragment);
        const std::string picture = WritePicture("Textures/Picture.png");
        if (entry.damage != kUndamaged)
        {
            EngineString bytes;
            ASSERT_TRUE(ReadTextFile(bytes, picture.c_str()));
            std::string damaged(bytes.c_str(), bytes.size());
            if (entry.damage == kCutShort)
                damaged.resize(damaged.size() / 2);
            else
                damaged[kHeaderChecksumOffset] = char(damaged[kHeaderChecksumOffset] ^ 0x01);
            ASSERT_TRUE(WriteBytesToFile(damaged.data(), damaged.size(), picture.c_str()));
        }
        std::string error;
        EXPECT_FALSE(Build(error));
        EXPECT_EQ(error.find(m_Folder + "/"), 0u) << error;
        for (const std::string& text : entry.named)
            EXPECT_NE(error.find(text), std::string::npos) << error;
        EXPECT_FALSE(DirectoryExists(m_Data.c_str())) << error;
    }
}
} // namespace
