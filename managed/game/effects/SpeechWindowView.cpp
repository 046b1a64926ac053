#include "managed/game/effects/SpeechWindowView.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(SpeechWindowView, TessalyEngine::PravixBehaviour)
{
    c.Field("openingMarker", &Game::SpeechWindowView::openingMarker);
    c.Field("panelNarrow", &Game::SpeechWindowView::panelNarrow);
    c.Field("panelSmall", &Game::SpeechWindowView::panelSmall);
    c.Field("panelSmallExtra", &Game::SpeechWindowView::panelSmallExtra);
    c.Field("panelDefault", &Game::SpeechWindowView::panelDefault);
    c.Field("panelDefaultExtra", &Game::SpeechWindowView::panelDefaultExtra);
    c.Field("panelUnused", &Game::SpeechWindowView::panelUnused);
    c.Field("panelWide", &Game::SpeechWindowView::panelWide);
    c.Field("label", &Game::SpeechWindowView::label);
    c.Field("speakerClearance", &Game::SpeechWindowView::speakerClearance);
}
