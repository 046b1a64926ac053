#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "Runtime/UI/CanvasRenderer.h"
#include "managed/engine/Debug.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/clipping/RectMask2D.h"
#include "managed/ui/graphics/Image.h"
#include "managed/ui/masking/Mask.h"
#include "managed/ui/masking/StencilMaterialCache.h"
#include "managed/ui/tests/gles/UiCanvasDrawFixture.h"

namespace TessalyEngine::UI::testing
{
namespace
{
// What reached the default logger while it was the handler: type, context and text.
class LogRecorder : public pravix::Object, public ILogHandler
{
    PRAVIX_OBJECT(LogRecorder, pravix::Object)
public:
    struct Entry
    {
        LogType type;
        TessalyEngine::Object* context;
        std::string text;
    };
    LogRecorder() = default;
    void LogFormat(LogType type, TessalyEngine::Object* context, pravix::String* format,
                   pravix::Array<pravix::Ref<pravix::Object>>* arguments) override
    {
        entries.push_back(Entry{type, context, pravix::String::Format(format, arguments)->ToUTF8()});
    }
    void LogException(pravix::Exception*, TessalyEngine::Object*) override {}
    std::vector<Entry> entries;
};

// Stencil settings as (reference, operation, compare function, colour write mask, read mask, write mask).
struct Stencil
{
    int32_t reference, operation, compare, colorMask, readMask, writeMask;
    bool operator==(const Stencil&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Stencil& s)
{
    return out << "(" << s.reference << ", " << s.operation << ", " << s.compare << ", colour " << s.colorMask
               << ", read " << s.readMask << ", write " << s.writeMask << ")";
}

class UiStencilMaskGLES : public UiCanvasDrawGLES
{
protected:
    // Destroyed copies go at the end of the frame.
    UiStencilMaskGLES() { world.EnableDelayedCalls(); }
    ~UiStencilMaskGLES() override
    {
        // What the test's objects still hold goes with them; the cache must be empty again.
        for (GameObject* object : made)
            if (TessalyEngine::Object::IsAlive(object))
                object->SetActive(false);
        EXPECT_EQ(StencilMaterialCache::GetEntries()->Count(), 0);
    }

    // A flat image whose lower-left corner lies (x, y) from its parent's lower-left (the canvas's by
    // default), with a mask when asked.
    Image* Flat(float x, float y, float width, float height, Rgb color, GameObject* parent = nullptr)
    {
        auto* image = Place<Image>(x, y, width, height, parent);
        if (parent != nullptr)
        {
            image->GetRectTransform()->SetAnchorMin(Vector2(0.0f, 0.0f));
            image->GetRectTransform()->SetAnchorMax(Vector2(0.0f, 0.0f));
        }
        image->SetColor(Color(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, 1.0f));
        return image;
    }
    static Mask* MaskOn(UiGraphicBase* graphic, bool drawGraphic)
    {
        auto* mask = graphic->GetGameObject()->AddComponent<Mask>();
        mask->SetDrawMaskGraphic(drawGraphic);
        return mask;
    }
    static ::UI::CanvasRenderer& Native(UiGraphicBase* graphic)
    {
        return *static_cast<::UI::CanvasRenderer*>(graphic->GetCanvasRenderer()->GetCachedPtr());
    }
    static StencilMaterialEntry* EntryOf(int32_t materialID)
    {
        StencilMaterialCache::EntryList* entries = StencilMaterialCache::GetEntries();
        for (int32_t i = 0; i < entries->Count(); i++)
            if ((*entries)[i]->customMaterial->GetInstanceID() == materialID)
                return (*entries)[i];
        return nullptr;
    }
    static Stencil StencilOf(int32_t materialID)
    {
        const StencilMaterialEntry* entry = EntryOf(materialID);
        if (entry == nullptr)
            return Stencil{-1, -1, -1, -1, -1, -1};
        return Stencil{entry->stencilRef,     entry->stencilOperation, entry->compareFunction,
                       entry->colorWriteMask, entry->readMask,         entry->writeMask};
    }
    static Stencil DrawnWith(UiGraphicBase* graphic) { return StencilOf(Native(graphic).GetMaterialID(0)); }
    static Stencil PoppedWith(UiGraphicBase* graphic) { return StencilOf(Native(graphic).GetPopMaterialID(0)); }
    int32_t BaseID() const { return m_Material->GetInstanceID(); }

    // Runs the body with a recorder as the default logger's handler.
    static std::vector<LogRecorder::Entry> Logged(const std::function<void()>& body)
    {
        auto* logger = pravix::As<Logger>(pravix::invokedetail::ToObject(Debug::GetDefaultLogger()));
        pravix::Ref<pravix::Object> previous = pravix::invokedetail::ToObject(logger->GetLogHandler());
        pravix::Ref<LogRecorder> recorder = pravix::NewObject<LogRecorder>();
        logger->SetLogHandler(recorder);
        body();
        logger->SetLogHandler(pravix::As<ILogHandler>(previous.Get()));
        return recorder->entries;
    }
};

// Mask A holds mask B, which holds image C: A writes 1 everywhere it draws and clears it after; B writes
// bits 0 and 1 where bit 0 is set and takes bit 1 back after; C draws where both are set.
TEST_F(UiStencilMaskGLES, NestedMasksWriteTheirBitsAndTheImageTestsThemAll)
{
    Image* a = Flat(0.0f, 0.0f, 40.0f, 40.0f, kWhite);
    MaskOn(a, true);
    Image* b = Flat(10.0f, 10.0f, 20.0f, 20.0f, kWhite, a->GetGameObject());
    MaskOn(b, true);
    Image* c = Flat(0.0f, 0.0f, 10.0f, 10.0f, kRed, b->GetGameObject());
    Draw();
    EXPECT_EQ(DrawnWith(a), (Stencil{1, kStencilReplace, kStencilCompareAlways, 15, 255, 255}));
    EXPECT_EQ(PoppedWith(a), (Stencil{1, kStencilZero, kStencilCompareAlways, 0, 255, 255}));
    EXPECT_EQ(DrawnWith(b), (Stencil{3, kStencilReplace, kStencilCompareEqual, 15, 1, 3}));
    EXPECT_EQ(PoppedWith(b), (Stencil{1, kStencilReplace, kStencilCompareEqual, 0, 1, 3}));
    EXPECT_TRUE(Native(b).GetHasPopInstruction());
    EXPECT_EQ(DrawnWith(c), (Stencil{3, kStencilKeep, kStencilCompareEqual, 15, 3, 0}));
    EXPECT_EQ(StencilMaterialCache::GetEntries()->Count(), 5);
    EXPECT_TRUE(EntryOf(Native(b).GetMaterialID(0))->alphaClip);
    EXPECT_FALSE(EntryOf(Native(c).GetMaterialID(0))->alphaClip);

    // A hidden mask graphic writes stencil but no colour; its former material leaves the cache.
    pravix::Ref<Material> shown = pravix::Cast<Material>(EntryOf(Native(a).GetMaterialID(0))->customMaterial.Get());
    a->GetComponent<Mask>()->SetDrawMaskGraphic(false);
    Draw();
    EXPECT_EQ(DrawnWith(a), (Stencil{1, kStencilReplace, kStencilCompareAlways, 0, 255, 255}));
    EXPECT_EQ(StencilMaterialCache::GetEntries()->Count(), 5);
    world.RunFrameDelayedCalls();
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(shown));
}

// On the 80 × 120 target: a hidden 20² stencil mask at (10, 10) over a red 40² image at (0, 0), a 20²
// rectangle mask at (50, 10) over a green one at (40, 0), and hidden stencil masks A (40 × 30 at (10, 60))
// holding B (40² at (30, 70)) over a blue 80 × 70 image at (0, 50). Last comes a white probe over the
// whole target that draws only where a stencil bit is left, so it shows where a pop failed.
TEST_F(UiStencilMaskGLES, MasksShowTheirImagesOnlyInsideThemAndWholeWithoutThem)
{
    Image* single = Flat(10.0f, 10.0f, 20.0f, 20.0f, kWhite);
    Mask* singleMask = MaskOn(single, false);
    Flat(-10.0f, -10.0f, 40.0f, 40.0f, kRed, single->GetGameObject());
    GameObject* rectangle = Make("rectangle mask", m_Canvas);
    RectTransform* rect = rectangle->AddComponent<RectTransform>();
    rect->SetPivot(Vector2(0.0f, 0.0f));
    rect->SetAnchoredPosition(Vector2(50.0f, 10.0f));
    rect->SetSizeDelta(Vector2(20.0f, 20.0f));
    auto* rectMask = rectangle->AddComponent<RectMask2D>();
    Flat(-10.0f, -10.0f, 40.0f, 40.0f, kGreen, rectangle);
    Image* outer = Flat(10.0f, 60.0f, 40.0f, 30.0f, kWhite);
    Mask* outerMask = MaskOn(outer, false);
    Image* inner = Flat(20.0f, 10.0f, 40.0f, 40.0f, kWhite, outer->GetGameObject());
    Mask* innerMask = MaskOn(inner, false);
    Flat(-30.0f, -20.0f, 80.0f, 70.0f, kBlue, inner->GetGameObject());
    Image* probe = Flat(0.0f, 0.0f, 80.0f, 120.0f, kWhite);
    pravix::Ref<Material> leftover = StencilMaterialCache::Add(m_Material, 1, kStencilKeep, 4, 15, 255, 0);
    probe->SetMaterial(leftover);

    Draw();
    ExpectRegion(10, 10, 30, 30, kRed, "inside the stencil mask");
    ExpectRegion(0, 0, 10, 40, kBlack, "left of the stencil mask");
    ExpectRegion(30, 0, 40, 40, kBlack, "right of the stencil mask");
    ExpectRegion(10, 30, 30, 40, kBlack, "above the stencil mask");
    ExpectRegion(50, 10, 70, 30, kGreen, "inside the rectangle mask");
    ExpectRegion(40, 0, 50, 40, kBlack, "left of the rectangle mask");
    ExpectRegion(70, 0, 80, 40, kBlack, "right of the rectangle mask");
    ExpectRegion(50, 0, 70, 10, kBlack, "below the rectangle mask");
    ExpectRegion(30, 70, 50, 90, kBlue, "inside both nested masks");
    ExpectRegion(10, 60, 30, 90, kBlack, "inside the outer mask alone");
    ExpectRegion(50, 90, 70, 110, kBlack, "inside the inner mask alone");
    ExpectRegion(0, 110, 80, 120, kBlack, "above both");

    for (Behaviour* mask : std::initializer_list<Behaviour*>{singleMask, rectMask, outerMask, innerMask})
        mask->SetEnabled(false);
    Draw();
    ExpectRegion(0, 0, 40, 40, kRed, "the first image");
    ExpectRegion(40, 0, 80, 40, kGreen, "the second image");
    ExpectRegion(0, 50, 80, 120, kBlue, "the third image");
    ExpectRegion(0, 40, 80, 50, kBlack, "between them");
    probe->GetGameObject()->SetActive(false);
    StencilMaterialCache::Remove(leftover);
}

// Two images under one mask share one copy; it lives until the last of them lets it go.
TEST_F(UiStencilMaskGLES, ImagesUnderOneMaskShareOneCountedMaterial)
{
    Image* mask = Flat(0.0f, 0.0f, 40.0f, 40.0f, kWhite);
    MaskOn(mask, false);
    Image* first = Flat(0.0f, 0.0f, 10.0f, 10.0f, kRed, mask->GetGameObject());
    Image* second = Flat(20.0f, 0.0f, 10.0f, 10.0f, kRed, mask->GetGameObject());
    Draw();
    const int32_t shared = Native(first).GetMaterialID(0);
    ASSERT_EQ(Native(second).GetMaterialID(0), shared);
    StencilMaterialEntry* entry = EntryOf(shared);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->useCount, 2);
    pravix::Ref<Material> material = pravix::Cast<Material>(entry->customMaterial.Get());
    first->GetGameObject()->SetActive(false);
    EXPECT_EQ(entry->useCount, 1);
    world.RunFrameDelayedCalls();
    EXPECT_TRUE(TessalyEngine::Object::IsAlive(material));
    second->GetGameObject()->SetActive(false);
    EXPECT_EQ(EntryOf(shared), nullptr);
    world.RunFrameDelayedCalls();
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(material));
}

// An image inside a mask that draws with its own material: the mask's material does the work on the
// mask's own object, an image can opt out, and a canvas that sorts on its own stops the depth count.
TEST_F(UiStencilMaskGLES, ImagesThatTheMaskDoesNotClipKeepTheirMaterial)
{
    struct Case
    {
        const char* what;
        std::function<Image*(GameObject* mask)> make;
    };
    const Case cases[] = {
        {"an image beside the mask on its object",
         [&](GameObject* mask)
         {
             Image* image = mask->GetComponent<Image>();
             EXPECT_EQ(image->GetModifiedMaterial(m_Material), m_Material);
             return image;
         }},
        {"an image that takes no part in masking",
         [&](GameObject* mask)
         {
             Image* image = Flat(0.0f, 0.0f, 10.0f, 10.0f, kRed, mask);
             image->SetTakesPartInMasking(false);
             return image;
         }},
        {"an image below a canvas that sorts on its own",
         [&](GameObject* mask)
         {
             GameObject* nested = Make("nested", mask);
             nested->AddComponent<RectTransform>();
             nested->AddComponent<Canvas>()->SetOverrideSorting(true);
             return Flat(0.0f, 0.0f, 10.0f, 10.0f, kRed, nested);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Image* mask = Flat(0.0f, 0.0f, 40.0f, 40.0f, kWhite);
        MaskOn(mask, true);
        Image* image = c.make(mask->GetGameObject());
        Draw();
        if (image != mask)
        {
            EXPECT_EQ(Native(image).GetMaterialID(0), BaseID());
        }
        mask->GetGameObject()->SetActive(false);
    }
}

// Eight masks nest; the ninth logs an error on its object and draws with its base material.
TEST_F(UiStencilMaskGLES, TheNinthNestedMaskLogsAndDrawsUnmasked)
{
    GameObject* parent = nullptr;
    Image* masks[9] = {};
    for (Image*& mask : masks)
    {
        mask = Flat(0.0f, 0.0f, 40.0f, 40.0f, kWhite, parent);
        MaskOn(mask, true);
        parent = mask->GetGameObject();
    }
    const std::vector<LogRecorder::Entry> logged = Logged([&] { Draw(); });
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].type, kLogTypeError);
    EXPECT_EQ(logged[0].context, masks[8]->GetGameObject());
    EXPECT_EQ(DrawnWith(masks[7]), (Stencil{255, kStencilReplace, kStencilCompareEqual, 15, 127, 255}));
    EXPECT_EQ(Native(masks[8]).GetMaterialID(0), BaseID());
}

// A material whose shader lacks the stencil properties is used as it is, with a warning naming it;
// reference 0 with every colour channel needs no copy at all.
TEST_F(UiStencilMaskGLES, MaterialsThatCannotOrNeedNotCarryStencilAreUsedAsTheyAre)
{
    ::Material* native = ::Material::CreateFromShader(m_Shaders->UIDefaultETC1(), ::Material::kBuiltinHideFlags);
    auto* plain = pravix::Cast<Material>(Wrap(native));
    plain->SetName(pravix::Str("Plain"));
    std::vector<LogRecorder::Entry> logged;
    logged = Logged([&] { EXPECT_EQ(StencilMaterialCache::Add(plain, 1, kStencilReplace, 8, 15), plain); });
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].type, kLogTypeWarning);
    EXPECT_EQ(logged[0].context, plain);
    EXPECT_NE(logged[0].text.find("Plain"), std::string::npos) << logged[0].text;
    EXPECT_NE(logged[0].text.find(StencilProperties::kReference), std::string::npos) << logged[0].text;
    EXPECT_EQ(StencilMaterialCache::Add(m_Material, 0, kStencilKeep, kStencilCompareAlways, 15), m_Material);
    EXPECT_EQ(StencilMaterialCache::GetEntries()->Count(), 0);
    StencilMaterialCache::Remove(plain);
    ::Object::DestroyAndFree(native);
}
} // namespace
} // namespace TessalyEngine::UI::testing

PRAVIX_DEFINE_CLASS(TessalyEngine::UI::testing::LogRecorder, pravix::Object, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE,
                    "TestStencilLogRecorder")
{
    c.Implements<TessalyEngine::ILogHandler>();
}
