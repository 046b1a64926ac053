#include "managed/game/uitoolkit/interaction/KiteTypewriterFade.h"

#include "Platform/Pravix/StringBuilder.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/scroll/KiteScrollView.h"
#include "managed/game/uitoolkit/text/KiteText.h"
#include "managed/game/uitoolkit/tools/KiteUnscaledClock.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(KiteTypewriterFade, pravix::Object) {}
