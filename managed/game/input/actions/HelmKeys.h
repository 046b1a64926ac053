#pragma once
#include <cstdint>
#include <initializer_list>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/String.h"

namespace Game
{
// The library's own key numbering, one row of the key table each: 1 to 4 the modifiers of either side, 5 to
// 12 the side-specific ones, 13 to 108 the other keys.
enum class HelmKeyId : int32_t
{
    None = 0,
    Shift,
    Alt,
    Meta,
    Control,
    LeftShift,
    LeftAlt,
    LeftMeta,
    LeftControl,
    RightShift,
    RightAlt,
    RightMeta,
    RightControl,
    Escape,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Backquote,
    Minus,
    Equals,
    Backspace,
    Tab,
    LeftBracket,
    RightBracket,
    Backslash,
    Semicolon,
    Quote,
    Return,
    Comma,
    Period,
    Slash,
    Space,
    Insert,
    Delete,
    Home,
    End,
    PageUp,
    PageDown,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Pad0,
    Pad1,
    Pad2,
    Pad3,
    Pad4,
    Pad5,
    Pad6,
    Pad7,
    Pad8,
    Pad9,
    Numlock,
    PadDivide,
    PadMultiply,
    PadMinus,
    PadPlus,
    PadEnter,
    PadPeriod,
    Clear,
    PadEquals,
    F13,
    F14,
    F15,
};

inline constexpr int32_t kHelmKeyCount = 109;

// One row of the key table: its labels and the engine key codes that count as the key.
struct HelmKeyEntry
{
    HelmKeyId Id = HelmKeyId::None;
    const char* Label = "";
    const char* AlternativeLabel = "";
    int32_t KeyCodes[2] = {};
    int32_t KeyCodeCount = 0;

    // Any of the engine key codes held, tried in order.
    bool IsHeld() const;
    // The alternative label on platform codes 0, 1, 3 and 4, the label elsewhere.
    const char* LabelOn(int32_t platform) const;
    pravix::String* DisplayLabel() const;

    // The 109 rows in id order; an id outside them raises IndexOutOfRangeException.
    static const HelmKeyEntry& Row(int32_t id);
};

// Up to eight key ids packed into one word, the first in the lowest byte. Chords with equal words are
// equal whatever their counts.
struct HelmKeyChord
{
    static constexpr int32_t kMaxKeys = 8;

    int32_t Count = 0;
    uint64_t Packed = 0;

    // Keys after the eighth are dropped.
    static HelmKeyChord FromKeys(std::initializer_list<HelmKeyId> keys);
    static HelmKeyChord FromKeys(pravix::Array<int32_t>* keys);

    // Nothing happens to a full chord.
    void Add(HelmKeyId key);
    // IndexOutOfRangeException outside 0 to Count - 1.
    HelmKeyId KeyAt(int32_t index) const;
    void Clear() { Count = 0, Packed = 0; }
    // Every key's row held; an empty chord never is.
    bool IsHeld() const;
    // The keys' display labels joined, the empty text for an empty chord.
    pravix::String* Label() const;

    // With modifierChords: the held generic modifiers and the first other held key, or empty when no other
    // key is held. Without: the first held side-specific modifier alone, else the first other held key.
    static HelmKeyChord CaptureHeld(bool modifierChords);

    friend bool operator==(const HelmKeyChord& a, const HelmKeyChord& b) { return a.Packed == b.Packed; }
    int32_t GetHashCode() const { return static_cast<int32_t>(static_cast<uint32_t>(Packed) ^ (Packed >> 32)); }
};
static_assert(sizeof(HelmKeyChord) == 16);
} // namespace Game
