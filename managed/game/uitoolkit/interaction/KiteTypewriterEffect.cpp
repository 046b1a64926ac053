#include "managed/game/uitoolkit/interaction/KiteTypewriterEffect.h"

#include "Platform/Pravix/StringBuilder.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/scroll/KiteScrollView.h"
#include "managed/game/uitoolkit/text/KiteText.h"
#include "managed/game/uitoolkit/tools/KiteUnscaledClock.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(KiteTypewriterEffect, TessalyEngine::PravixBehaviour)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Interaction/Typewriter Effect");
    using Game::KiteTypewriterEffect;
}

namespace Game
{
namespace
{
bool EndsSentence(pravix::String* text, int32_t at)
{
    const char16_t c = (*text)[at];
    if (c != u'.' && c != u'!' && c != u'?')
        return false;
    return at + 1 >= text->Length() || (*text)[at + 1] <= 32;
}
} // namespace

KiteTypewriterEffect::KiteTypewriterEffect()
    : onFinished(pravix::New<EventDelegate::EntryList>()),
      m_Fades(pravix::New<GameGenericList<pravix::Ref<KiteTypewriterFade>>>())
{
}

void KiteTypewriterEffect::OnEnable()
{
    m_ResetPending = true;
    m_Active = true;
}

void KiteTypewriterEffect::Restart()
{
    Finish();
    m_ResetPending = true;
    m_Active = true;
    m_Offset = 0;
    m_NextCharTime = 0.0f;
    Step();
}

void KiteTypewriterEffect::Finish()
{
    if (!m_Active)
        return;
    m_Active = false;
    if (!m_ResetPending)
    {
        m_Offset = m_FullText->Length();
        m_Fades->Clear();
        m_Label->SetText(m_FullText.Get());
    }
    if (keepFullDimensions)
        UpdateScrollView();
    RunFinished();
}

void KiteTypewriterEffect::Step()
{
    if (!m_Active)
        return;
    if (m_ResetPending)
    {
        // A reveal started by enabling keeps no timing of the one before, which would pause or burst it.
        m_Offset = 0;
        m_NextCharTime = 0.0f;
        m_ResetPending = false;
        m_Label = GetGameObject()->GetComponent<UILabel>();
        m_FullText = m_Label->GetProcessedText();
        m_Fades->Clear();
        if (keepFullDimensions)
            UpdateScrollView();
    }
    // Nothing to reveal is a reveal already complete; waiting would leave the callbacks unrun for good.
    if (pravix::String::IsNullOrEmpty(m_FullText.Get()))
    {
        m_FullText = pravix::String::Empty();
        m_Active = false;
        RunFinished();
        return;
    }
    RevealDue();
    if (m_Offset < m_FullText->Length())
    {
        if (m_Fades->count == 0)
            return;
        AdvanceFades();
        if (m_Fades->count != 0)
            ShowFades();
        else
            ShowRevealed();
        return;
    }
    m_Label->SetText(m_FullText.Get());
    m_Active = false;
    RunFinished();
}

void KiteTypewriterEffect::RevealDue()
{
    pravix::String* full = m_FullText.Get();
    const int32_t length = full->Length();
    const float now = KiteUnscaledClock::GetTime();
    while (m_Offset < length && m_NextCharTime <= now)
    {
        const int32_t last = m_Offset;
        if (charsPerSecond < 1)
            charsPerSecond = 1;
        if (m_Label->SupportsEmbeddedCodes())
        {
            while (KiteText::ParseEmbeddedCode(full, m_Offset))
            {
            }
        }
        if (m_Offset >= length)
            break;
        m_Offset++;
        float delay = 1.0f / static_cast<float>(charsPerSecond);
        if (last >= length || (*full)[last] == u'\n')
            delay += delayOnNewLine;
        else if (EndsSentence(full, last))
            delay += delayOnPeriod;
        m_NextCharTime = (m_NextCharTime != 0.0f ? m_NextCharTime : now) + delay;
        if (fadeInTime != 0.0f)
        {
            auto fade = pravix::New<KiteTypewriterFade>();
            fade->index = last;
            fade->text = full->Substring(last, m_Offset - last);
            m_Fades->Add(fade);
        }
        else
        {
            ShowRevealed();
            if (!keepFullDimensions)
                UpdateScrollView();
        }
    }
}

void KiteTypewriterEffect::AdvanceFades()
{
    const float step = KiteUnscaledClock::GetDeltaTime() / fadeInTime;
    for (int32_t i = 0; i < m_Fades->count;)
    {
        KiteTypewriterFade* fade = m_Fades->GetAt(i).Get();
        const float alpha = fade->alpha + step;
        if (alpha < 1.0f)
        {
            fade->alpha = alpha;
            i++;
        }
        else
        {
            m_Fades->RemoveAt(i);
        }
    }
}

void KiteTypewriterEffect::ShowRevealed()
{
    m_Label->SetText(WithTail(m_FullText->Substring(0, m_Offset)));
}

void KiteTypewriterEffect::ShowFades()
{
    auto builder = pravix::New<pravix::StringBuilder>();
    builder->Append(m_FullText->Substring(0, m_Fades->GetAt(0)->index));
    for (int32_t i = 0; i < m_Fades->count; i++)
    {
        KiteTypewriterFade* fade = m_Fades->GetAt(i).Get();
        builder->Append(u'[');
        builder->Append(KiteText::EncodeAlpha(fade->alpha));
        builder->Append(u']');
        builder->Append(fade->text.Get());
    }
    m_Label->SetText(WithTail(builder->ToString()));
}

pravix::String* KiteTypewriterEffect::WithTail(pravix::String* revealed)
{
    if (!keepFullDimensions)
        return revealed;
    pravix::String* rest = m_FullText->Substring(m_Offset, m_FullText->Length() - m_Offset);
    // An alpha code of zero: the rest is laid out but not seen.
    return pravix::String::Concat(pravix::String::Concat(revealed, pravix::Literal<"[00]">()), rest);
}

void KiteTypewriterEffect::RunFinished()
{
    current = this;
    EventDelegate::RunAll(onFinished.Get());
    current = nullptr;
}

void KiteTypewriterEffect::UpdateScrollView()
{
    if (scrollView != nullptr)
        scrollView->UpdatePosition();
}
} // namespace Game
