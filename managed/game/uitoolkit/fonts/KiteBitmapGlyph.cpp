#include "managed/game/uitoolkit/fonts/KiteBitmapGlyph.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(KiteBitmapGlyph, pravix::Object)
{
    using Game::KiteBitmapGlyph;
    c.Flags(pravix::kTypeSerializable);
}

namespace Game
{
int32_t KiteBitmapGlyph::GetKerning(int32_t previous)
{
    if (previous == 0 || kerning.Get() == nullptr)
        return 0;
    for (int32_t i = 0; i + 1 < kerning->Count(); i += 2)
        if ((*kerning)[i] == previous)
            return (*kerning)[i + 1];
    return 0;
}

void KiteBitmapGlyph::SetKerning(int32_t previous, int32_t amount)
{
    if (kerning.Get() == nullptr)
        kerning = pravix::New<pravix::List<int32_t>>();
    for (int32_t i = 0; i + 1 < kerning->Count(); i += 2)
        if ((*kerning)[i] == previous)
        {
            (*kerning)[i + 1] = amount;
            return;
        }
    kerning->Add(previous);
    kerning->Add(amount);
}

void KiteBitmapGlyph::Trim(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax)
{
    const int32_t right = x + width;
    const int32_t bottom = y + height;
    if (x < xMin)
    {
        const int32_t cut = xMin - x;
        offsetX += cut;
        width -= cut;
        x = xMin;
    }
    if (y < yMin)
    {
        const int32_t cut = yMin - y;
        offsetY += cut;
        height -= cut;
        y = yMin;
    }
    if (right > xMax)
        width -= right - xMax;
    if (bottom > yMax)
        height -= bottom - yMax;
}
} // namespace Game
