#include "managed/game/services/SpeakerKind.h"

PRAVIX_DEFINE_ENUM(Game::SpeakerKind, "Game.dll", "Game", "SpeakerKind")
{
    c.Literal("Vanguard", Game::SpeakerKind::Vanguard);
    c.Literal("Scout", Game::SpeakerKind::Scout);
    c.Literal("Sage", Game::SpeakerKind::Sage);
    c.Literal("Warden", Game::SpeakerKind::Warden);
    c.Literal("Tinker", Game::SpeakerKind::Tinker);
    c.Literal("Guest", Game::SpeakerKind::Guest);
    c.Literal("Stranger", Game::SpeakerKind::Stranger);
    c.Literal("AnyRosterMember", Game::SpeakerKind::AnyRosterMember);
    c.Literal("AnySideOneUnit", Game::SpeakerKind::AnySideOneUnit);
    c.Literal("ListedUnit", Game::SpeakerKind::ListedUnit);
    c.Literal("Narrator", Game::SpeakerKind::Narrator);
    c.Literal("FirstMarker", Game::SpeakerKind::FirstMarker);
    c.Literal("SecondMarker", Game::SpeakerKind::SecondMarker);
    c.Literal("Unplaced", Game::SpeakerKind::Unplaced);
    c.Literal("UnplacedOther", Game::SpeakerKind::UnplacedOther);
    c.Literal("NamedUnit", Game::SpeakerKind::NamedUnit);
    c.Literal("GivenPlace", Game::SpeakerKind::GivenPlace);
}
