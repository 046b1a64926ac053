#include "Platform/Pravix/Box.h"
#include "managed/engine/GUIText.h"
#include "managed/engine/GUITexture.h"
#include "managed/engine/Light.h"
#include "managed/engine/Material.h"
#include "managed/engine/Renderer.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenSupport.h"
#include "managed/game/tween/TweenText.h"

namespace Game
{
namespace
{
using TessalyEngine::Color;
using TessalyEngine::GameObject;

// The target of a colour row: Colour, or the channel keys over the start; then the alpha from Amount,
// else Alpha.
Color TargetColour(pravix::Hashtable* args, Color start)
{
    Color target = tweensupport::ColourKeysOver(args, start);
    if (args->Contains(TweenText::Amount()))
        target.a = pravix::Unbox<float>(args->GetItem(TweenText::Amount()));
    else if (args->Contains(TweenText::Alpha()))
        target.a = pravix::Unbox<float>(args->GetItem(TweenText::Alpha()));
    return target;
}

// A code with no property of its own drives the main colour.
pravix::String* PropertyText(int32_t code)
{
    const char* name = TweenEngine::ColourPropertyName(code);
    return pravix::String::FromUTF8(name != nullptr ? name : TweenEngine::ColourPropertyName(0));
}
} // namespace

const char* TweenEngine::ColourPropertyName(int32_t code)
{
    static constexpr const char* kNames[kColourPropertyCount] = {"_Color", "_SpecColor", "_Emission"};
    return code >= 0 && code < kColourPropertyCount ? kNames[code] : nullptr;
}

void TweenEngine::CaptureColourValue()
{
    colorWork = pravix::Array<Color>::New(3);
    colorWork->Data()[0] = pravix::Unbox<Color>(args->GetItem(TweenText::From()));
    colorWork->Data()[1] = pravix::Unbox<Color>(args->GetItem(TweenText::To()));
}

void TweenEngine::CaptureRectValue()
{
    rectWork = pravix::Array<TessalyEngine::Rect>::New(3);
    rectWork->Data()[0] = pravix::Unbox<TessalyEngine::Rect>(args->GetItem(TweenText::From()));
    rectWork->Data()[1] = pravix::Unbox<TessalyEngine::Rect>(args->GetItem(TweenText::To()));
}

void TweenEngine::CaptureColourTo()
{
    GameObject* target = GetGameObject();
    pravix::Array<pravix::Ref<TessalyEngine::Material>>* materials = nullptr;
    Color single;
    if (auto* texture = tweensupport::LiveComponent<TessalyEngine::GUITexture>(target))
        single = texture->GetColor();
    else if (auto* text = tweensupport::LiveComponent<TessalyEngine::GUIText>(target))
        single = pravix::Ref<TessalyEngine::Material>(text->GetMaterial())->GetMainColor();
    else if (auto* renderer = tweensupport::LiveComponent<TessalyEngine::Renderer>(target))
        materials = renderer->GetMaterials();
    else if (auto* light = tweensupport::LiveComponent<TessalyEngine::Light>(target))
        single = light->GetColor();
    const int32_t rows = materials != nullptr ? materials->Length() : 1;
    colorWork = pravix::Array<Color>::New(rows * 3);
    Color* work = colorWork->Data();
    for (int32_t row = 0; row < rows; row++)
    {
        const Color start =
            materials != nullptr ? materials->Data()[row]->GetColor(PropertyText(colorProperty)) : single;
        work[row * 3] = start;
        work[row * 3 + 1] = TargetColour(args, start);
    }
}

void TweenEngine::ApplyColourValue()
{
    Color* work = colorWork->Data();
    work[2] = Color(Ease(work[0].r, work[1].r), Ease(work[0].g, work[1].g), Ease(work[0].b, work[1].b),
                    Ease(work[0].a, work[1].a));
    args->SetItem(TweenText::OnUpdateParams(), pravix::BoxValue(progress == 1.0f ? work[1] : work[2]));
}

void TweenEngine::ApplyRectValue()
{
    TessalyEngine::Rect* work = rectWork->Data();
    work[2] = TessalyEngine::Rect(Ease(work[0].x, work[1].x), Ease(work[0].y, work[1].y),
                                  Ease(work[0].width, work[1].width), Ease(work[0].height, work[1].height));
    args->SetItem(TweenText::OnUpdateParams(), pravix::BoxValue(progress == 1.0f ? work[1] : work[2]));
}

void TweenEngine::ApplyColourTo()
{
    Color* work = colorWork->Data();
    const int32_t rows = colorWork->Length() / 3;
    for (int32_t row = 0; row < rows; row++)
    {
        Color* r = work + row * 3;
        r[2] = Color(Ease(r[0].r, r[1].r), Ease(r[0].g, r[1].g), Ease(r[0].b, r[1].b), Ease(r[0].a, r[1].a));
    }
    const int32_t column = progress == 1.0f ? 1 : 2;
    GameObject* target = GetGameObject();
    if (auto* texture = tweensupport::LiveComponent<TessalyEngine::GUITexture>(target))
        texture->SetColor(work[column]);
    else if (auto* text = tweensupport::LiveComponent<TessalyEngine::GUIText>(target))
        pravix::Ref<TessalyEngine::Material>(text->GetMaterial())->SetMainColor(work[column]);
    else if (auto* renderer = tweensupport::LiveComponent<TessalyEngine::Renderer>(target))
    {
        pravix::Array<pravix::Ref<TessalyEngine::Material>>* materials = renderer->GetMaterials();
        pravix::String* property = PropertyText(colorProperty);
        for (int32_t row = 0; row < rows && row < materials->Length(); row++)
            materials->Data()[row]->SetColor(property, work[row * 3 + column]);
    }
    else if (auto* light = tweensupport::LiveComponent<TessalyEngine::Light>(target))
        light->SetColor(work[column]);
}
} // namespace Game
