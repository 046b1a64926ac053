#include <cmath>
#include <cstdio>
#include <string>

#include "Platform/Pravix/Number.h"
#include "managed/engine/Time.h"
#include "managed/game/screens/duel/DuelScreen.h"
#include "managed/game/services/DuelText.h"
#include "managed/game/services/Fighter.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/tween/TweenText.h"

namespace Game
{
namespace duelupdatedetail
{
using pravix::String;

// The value as a number format of zeros writes it: as many decimals as the format has after its point and
// at least as many digits before it, halves away from zero.
String* FormatNumber(float value, String* format)
{
    const std::string pattern = format->ToUTF8();
    const size_t point = pattern.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
    const int whole = static_cast<int>(point == std::string::npos ? pattern.size() : point);
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(static_cast<double>(value) * scale) / scale;
    char text[64];
    std::snprintf(text, sizeof(text), "%0*.*f", whole + (decimals > 0 ? decimals + 1 : 0) + (rounded < 0 ? 1 : 0),
                  decimals, rounded);
    return pravix::Str(text);
}

float Lerp(float from, float to, float t)
{
    return from + (to - from) * t;
}
} // namespace duelupdatedetail
using pravix::String;
using TessalyEngine::Color;
using TessalyEngine::Vector3;

void DuelScreen::Update()
{
    if (opponent.Get() == nullptr)
        return;
    using duelupdatedetail::Lerp;
    if (combo <= 0)
    {
        comboBadge->SetActive(false);
        comboLabel->SetText(String::Empty());
    }
    else
    {
        comboLabel->SetText(pravix::Int32::ToString(combo));
        comboBadge->SetActive(true);
    }
    hitChanceLabel->SetText(String::Concat(
        duelupdatedetail::FormatNumber(GetHitChance() * 100, DuelText::NumberFormat()), DuelText::PercentSuffix()));
    damageFactorLabel->SetText(String::Concat(
        TweenText::AxisX(), duelupdatedetail::FormatNumber(GetDamageFactor(), DuelText::FactorFormat())));
    if (!fighterDown)
    {
        const Vector3 target(static_cast<float>(combo - 17), 4, 0);
        TessalyEngine::Transform* root = fighterRoot->GetTransform();
        root->SetLocalPosition(Vector3::Interpolate(root->GetLocalPosition(), target, combo <= 0 ? 0.5f : 0.05f));
    }
    opponentHpBar->SetFillAmount(Lerp(opponentHpBar->GetFillAmount(),
                                      static_cast<float>(opponentHp) / static_cast<float>(GetOpponentMaxHp()), 0.2f));
    fighterHpBar->SetFillAmount(Lerp(fighterHpBar->GetFillAmount(),
                                     static_cast<float>(GetFighterHp()) / static_cast<float>(GetFighterMaxHp()),
                                     fighterBarSpeed));
    opponentHpLabel->SetText(pravix::Int32::ToString(opponentHp));
    fighterHpLabel->SetText(pravix::Int32::ToString(GetFighterHp()));
    opponentHpBar->SetColor((*barColours)[opponentPhases == 3 ? 0 : opponentPhases == 2 ? 1 : 2]);
    opponentNextBar->SetColor(opponentPhases == 2   ? (*barColours)[2]
                              : opponentPhases == 3 ? (*barColours)[1]
                                                    : Color(0, 0, 0, 1));

    const int32_t held = combo < 12 ? combo : 12;
    battleCamera->SetOrthographicSize(
        Lerp(battleCamera->GetOrthographicSize(), 0.74f - 0.035f * static_cast<float>(held), 0.5f));
    // The camera's own transform tilts with the combo.
    battleCamera->GetTransform()->SetLocalEulerAngles(Vector3(0, 0, static_cast<float>(-combo)));

    const float lineAlpha = static_cast<float>(combo) * 0.2f;
    const float lineSpeed = combo == 0 ? 0.1f : 0.5f;
    const float turn = static_cast<float>(combo) * 0.05f * TessalyEngine::Time::GetTimeScale();
    speedLinesA->SetAlpha(Lerp(speedLinesA->GetAlpha(), lineAlpha, lineSpeed));
    speedLinesA->GetTransform()->Rotate(0, 0, turn);
    speedLinesB->SetAlpha(Lerp(speedLinesB->GetAlpha(), lineAlpha, lineSpeed));
    speedLinesB->GetTransform()->Rotate(0, 0, -turn);

    swayPhase =
        combo == 0 ? 0 : swayPhase + TessalyEngine::Time::GetDeltaTime() * static_cast<float>(swayDirection) * 35;
    swayRoot->GetTransform()->SetLocalPosition(Vector3::Interpolate(Vector3(0, 0, 0), Vector3(0, 0.5f, 0), swayPhase));
    if (swayPhase > 1 && swayDirection > 0)
        swayDirection = -1;
    if (swayPhase < 0 && swayDirection < 0)
        swayDirection = 1;
    SyncPieceSprites();
}

void DuelScreen::SyncPieceSprites()
{
    String* name = (*fighterSprites)[0]->GetSpriteName();
    const int32_t dash = name->IndexOf(u'-');
    String* suffix = name->Substring(dash, name->Length() - dash);
    if (lastPieceSuffix.Get() != nullptr && suffix->Equals(lastPieceSuffix.Get()))
        return;
    lastPieceSuffix = suffix;
    String* prefixes[] = {DuelText::PieceSpritePrefix1(), DuelText::PieceSpritePrefix2(),
                          DuelText::PieceSpritePrefix3(), DuelText::PieceSpritePrefix4()};
    Fighter::EquipmentTable* equipment = PlayerProfile::Instance()->fighter->Equipment;
    for (int32_t slot = 1; slot <= 4; slot++)
    {
        pravix::Ref<FighterItem> item;
        if (equipment->TryGetValue(slot, item))
            (*fighterSprites)[slot]->SetSpriteName(
                String::Concat(String::Concat(prefixes[slot - 1], item->pieceSet), suffix));
    }
    (*fighterSprites)[5]->SetSpriteName(String::Concat(String::Concat(DuelText::OverlaySpritePrefix(), overlaySuffix),
                                                       suffix->Substring(suffix->Length() - 3, 3)));
}
} // namespace Game
