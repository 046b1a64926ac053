#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/IntegerSpan.h"
#include "managed/engine/TouchScreenKeyboardArguments.h"

namespace TessalyEngine
{
// TessalyEngine.TouchScreenKeyboardType: the keyboard's layout, by the system's code; the game asks for
// these.
enum TouchScreenKeyboardType : int32_t
{
    kTouchScreenKeyboardDefault = 0,
    kTouchScreenKeyboardASCIICapable = 1,
    kTouchScreenKeyboardNumbersAndPunctuation = 2,
    kTouchScreenKeyboardNumberPad = 4,
    kTouchScreenKeyboardEmailAddress = 7,
};

// TessalyEngine.TouchScreenKeyboard: a request for the system's on-screen keyboard. Every keyboard drives
// the one system keyboard, so state reads answer for it; once destroyed a keyboard answers false and
// empty text and ignores writes. Main thread.
class TouchScreenKeyboard : public pravix::Object
{
    PRAVIX_OBJECT(TouchScreenKeyboard, pravix::Object)
public:
    TouchScreenKeyboard(pravix::String* text, TouchScreenKeyboardType keyboardType, bool autocorrection, bool multiline,
                        bool secure, bool alert, pravix::String* textPlaceholder);
    void Finalize() override;

    static TouchScreenKeyboard* Open(pravix::String* text, TouchScreenKeyboardType keyboardType, bool autocorrection,
                                     bool multiline, bool secure, bool alert, pravix::String* textPlaceholder);
    static TouchScreenKeyboard* Open(pravix::String* text, TouchScreenKeyboardType keyboardType, bool autocorrection,
                                     bool multiline, bool secure);
    static TouchScreenKeyboard* Open(pravix::String* text, TouchScreenKeyboardType keyboardType, bool autocorrection,
                                     bool multiline);
    static bool GetIsSupported();
    // Hides the text line above the keys, at once when the keyboard shows.
    static void SetHideInput(bool hidden);

    // Lets go of the native keyboard request; safe to call again.
    void Destroy();
    pravix::String* GetText();
    void SetText(pravix::String* text);
    bool GetActive();
    void SetActive(bool active);
    bool GetDone();
    bool GetWasCanceled();
    bool GetCanGetSelection();
    // Start and length.
    IntegerSpan GetSelection();

    // The native keyboard request; null once destroyed.
    void* m_Ptr = nullptr;
};
} // namespace TessalyEngine
