#include "managed/game/input/HelmVersion.h"

#include <cstdio>
#include <string_view>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/StringView.h"
#include "managed/engine/Application.h"
#include "managed/engine/ValueTypeSupport.h"

PRAVIX_DEFINE_VALUE_TYPE(Game::HelmVersion, "Game.dll", "Game", "HelmVersion") {}

namespace Game
{
namespace
{
int32_t CompareNumbers(int32_t a, int32_t b)
{
    return a == b ? 0 : (a < b ? -1 : 1);
}

// Major.Minor.Patch, and the build after the separator unless it is 0.
pravix::String* VersionText(const HelmVersion& version, const char* buildSeparator)
{
    char text[64];
    if (version.Build == 0)
        std::snprintf(text, sizeof(text), "%d.%d.%d", version.Major, version.Minor, version.Patch);
    else
        std::snprintf(text, sizeof(text), "%d.%d.%d%s%d", version.Major, version.Minor, version.Patch, buildSeparator,
                      version.Build);
    return pravix::String::FromUTF8(text);
}

// The decimal digits at position, as a 32-bit number; an empty run is a format error and a number too
// large for 32 bits an overflow, as the platform's integer parse reports them.
int32_t ReadNumber(std::u16string_view text, size_t& position)
{
    int64_t value = 0;
    const size_t start = position;
    while (position < text.size() && text[position] >= u'0' && text[position] <= u'9')
    {
        value = value * 10 + (text[position] - u'0');
        if (value > INT32_MAX)
            pravix::Throw(pravix::NewObject<pravix::OverflowException>(
                pravix::Literal<"Value was either too large or too small for an Int32.">()));
        position++;
    }
    if (position == start)
        pravix::Throw(
            pravix::NewObject<pravix::FormatException>(pravix::Literal<"Input string was not in a correct format.">()));
    return static_cast<int32_t>(value);
}

void SkipPoint(std::u16string_view text, size_t& position)
{
    if (position >= text.size() || text[position] != u'.')
        pravix::Throw(
            pravix::NewObject<pravix::FormatException>(pravix::Literal<"Input string was not in a correct format.">()));
    position++;
}
} // namespace

HelmVersion HelmVersion::OfEngine()
{
    return Parse(TessalyEngine::Application::GetTessalyVersion());
}

HelmVersion HelmVersion::Parse(pravix::String* text)
{
    const std::u16string_view view = text != nullptr ? text->View() : std::u16string_view();
    size_t position = 0;
    const int32_t major = ReadNumber(view, position);
    SkipPoint(view, position);
    const int32_t minor = ReadNumber(view, position);
    SkipPoint(view, position);
    const int32_t patch = ReadNumber(view, position);
    return HelmVersion(major, minor, patch, 0);
}

int32_t HelmVersion::CompareTo(const HelmVersion& other) const
{
    if (int32_t order = CompareNumbers(Major, other.Major))
        return order;
    if (int32_t order = CompareNumbers(Minor, other.Minor))
        return order;
    if (int32_t order = CompareNumbers(Patch, other.Patch))
        return order;
    return CompareNumbers(Build, other.Build);
}

pravix::String* HelmVersion::ToString() const
{
    return VersionText(*this, ".");
}

pravix::String* HelmVersion::ToLongString() const
{
    return VersionText(*this, " build ");
}
bool HelmVersion::EqualsObject(pravix::Object* other) const
{
    const auto* o = static_cast<const HelmVersion*>(TessalyEngine::valuetypes::UnboxedIfExactly(other, StaticClass()));
    return o != nullptr && CompareTo(*o) == 0;
}
} // namespace Game
