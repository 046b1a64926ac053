#include "Platform/iOS/Input/ScriptedInput.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "Platform/iOS/Application.h"
#include "Platform/iOS/Input/TextInput.h"
#include "Platform/iOS/NotificationCenter.h"

namespace ios
{
namespace scriptedinputdetail
{
using Kind = ScriptedEvent::Kind;

std::vector<std::string> SplitFields(const std::string& text)
{
    std::vector<std::string> fields;
    std::istringstream stream(text);
    std::string field;
    while (stream >> field)
        fields.push_back(field);
    return fields;
}

bool ParseNumber(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

bool ParseCount(const std::string& text, uint64_t limit, uint64_t& value)
{
    if (text.empty() || text.size() > 19)
        return false;
    uint64_t parsed = 0;
    for (char c : text)
    {
        if (c < '0' || c > '9')
            return false;
        parsed = parsed * 10 + static_cast<uint64_t>(c - '0');
    }
    if (parsed > limit)
        return false;
    value = parsed;
    return true;
}

void AppendCodePoint(char32_t c, std::u16string& out)
{
    if (c >= 0x10000)
    {
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
    else
        out.push_back(static_cast<char16_t>(c));
}

bool IsScalarValue(char32_t c)
{
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// UTF-8 with the file's escapes to UTF-16; the reason on failure.
bool DecodeText(const std::string& text, std::u16string& out, std::string& reason)
{
    size_t i = 0;
    while (i < text.size())
    {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead == '\\')
        {
            if (i + 1 >= text.size())
            {
                reason = "a backslash ends the text";
                return false;
            }
            const char escape = text[i + 1];
            if (escape == '\\' || escape == 'n')
            {
                out.push_back(escape == 'n' ? u'\n' : u'\\');
                i += 2;
                continue;
            }
            // The closing brace counts only after the opening one: a brace right after the backslash
            // made the digits start past the brace, and past the end of a line that ends there.
            const bool opened = escape == 'u' && i + 2 < text.size() && text[i + 2] == '{';
            const size_t close = opened ? text.find('}', i + 3) : std::string::npos;
            uint64_t value = 0;
            const std::string digits = close == std::string::npos ? std::string() : text.substr(i + 3, close - i - 3);
            char* end = nullptr;
            if (!digits.empty() && digits.size() <= 6)
                value = std::strtoull(digits.c_str(), &end, 16);
            if (!end || *end != '\0' || !IsScalarValue(static_cast<char32_t>(value)))
            {
                reason = "bad escape in the text (use \\\\, \\n or \\u{hex} of a character)";
                return false;
            }
            AppendCodePoint(static_cast<char32_t>(value), out);
            i = close + 1;
            continue;
        }
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size())
        {
            reason = "the text is not UTF-8";
            return false;
        }
        char32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (size_t k = 1; k < length; k++)
        {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
            {
                reason = "the text is not UTF-8";
                return false;
            }
            c = (c << 6) | (next & 0x3F);
        }
        static const char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < kSmallest[length] || !IsScalarValue(c))
        {
            reason = "the text is not UTF-8";
            return false;
        }
        AppendCodePoint(c, out);
        i += length;
    }
    return true;
}

struct LineParser
{
    std::set<int> fingersDown;
    std::set<std::string> keysDown;
    std::set<int> controllers;
    std::map<std::string, int> screenshotLines;

    bool Numbers(const std::vector<std::string>& fields, size_t first, size_t count, ScriptedEvent& event,
                 std::string& reason)
    {
        if (fields.size() != first + count)
        {
            reason = "expected " + std::to_string(count) + " numbers after \"" + fields[first - 1] + "\"";
            return false;
        }
        for (size_t i = 0; i < count; i++)
        {
            if (!ParseNumber(fields[first + i], event.values[i]))
            {
                reason = "\"" + fields[first + i] + "\" is not a number";
                return false;
            }
        }
        return true;
    }

    bool Touch(const std::vector<std::string>& fields, ScriptedEvent& event, std::string& reason)
    {
        static const std::pair<const char*, TouchPhase> kPhases[] = {
            {"began", TouchPhase::kBegan},           {"moved", TouchPhase::kMoved},
            {"stationary", TouchPhase::kStationary}, {"ended", TouchPhase::kEnded},
            {"cancelled", TouchPhase::kCancelled},
        };
        uint64_t finger = 0;
        if (fields.size() < 3 || !ParseCount(fields[2], 0x7FFFFFFF, finger))
        {
            reason = "a touch needs a finger number";
            return false;
        }
        event.finger = static_cast<int>(finger);
        bool known = false;
        for (const auto& [name, phase] : kPhases)
        {
            if (fields.size() > 3 && fields[3] == name)
            {
                event.phase = phase;
                known = true;
            }
        }
        if (!known)
        {
            reason = "a touch phase is one of began, moved, stationary, ended, cancelled";
            return false;
        }
        if (!Numbers(fields, 4, 2, event, reason))
            return false;
        const bool down = fingersDown.count(event.finger) != 0;
        if (event.phase == TouchPhase::kBegan && down)
        {
            reason = "finger " + fields[2] + " is already down";
            return false;
        }
        if (event.phase != TouchPhase::kBegan && !down)
        {
            reason = "finger " + fields[2] + " is not down";
            return false;
        }
        if (event.phase == TouchPhase::kBegan)
            fingersDown.insert(event.finger);
        else if (event.phase == TouchPhase::kEnded || event.phase == TouchPhase::kCancelled)
            fingersDown.erase(event.finger);
        return true;
    }

    bool Key(const std::vector<std::string>& fields, ScriptedEvent& event, std::string& reason)
    {
        static const std::pair<const char*, ScriptedEvent::Key> kKeys[] = {
            {"backspace", ScriptedEvent::Key::kBackspace},
            {"return", ScriptedEvent::Key::kReturn},
            {"done", ScriptedEvent::Key::kDone},
            {"cancel", ScriptedEvent::Key::kCancel},
        };
        for (const auto& [name, key] : kKeys)
        {
            if (fields.size() == 3 && fields[2] == name)
            {
                event.key = key;
                return true;
            }
        }
        reason = "a key is one of backspace, return, done, cancel";
        return false;
    }

    // The key's name is every field between the kind and the direction, one space apart ("left shift").
    bool KeyPress(const std::vector<std::string>& fields, ScriptedEvent& event, std::string& reason)
    {
        if (fields.size() < 4 || (fields.back() != "down" && fields.back() != "up"))
        {
            reason = "a key press is \"keyboard <key name> down|up\"";
            return false;
        }
        event.pressed = fields.back() == "down";
        for (size_t i = 2; i + 1 < fields.size(); i++)
            event.name += (i > 2 ? " " : "") + fields[i];
        const bool down = keysDown.count(event.name) != 0;
        if (event.pressed == down)
        {
            reason = "the key \"" + event.name + (down ? "\" is already down" : "\" is not down");
            return false;
        }
        if (event.pressed)
            keysDown.insert(event.name);
        else
            keysDown.erase(event.name);
        return true;
    }

    bool Controller(const std::vector<std::string>& fields, const std::string& line, ScriptedEvent& event,
                    std::string& reason)
    {
        uint64_t id = 0;
        if (fields.size() < 4 || !ParseCount(fields[2], 0x7FFFFFFF, id))
        {
            reason = "a controller line is \"controller <id> <action> ...\"";
            return false;
        }
        event.controller = static_cast<int>(id);
        const std::string& action = fields[3];
        const bool connected = controllers.count(event.controller) != 0;
        if (action == "connect")
        {
            event.kind = Kind::kControllerConnect;
            if (fields.size() < 7 || (fields[4] != "extended" && fields[4] != "basic") ||
                (fields[5] != "wired" && fields[5] != "wireless"))
            {
                reason = "a connection is \"connect extended|basic wired|wireless <vendor>\"";
                return false;
            }
            if (connected)
            {
                reason = "controller " + fields[2] + " is already connected";
                return false;
            }
            event.extended = fields[4] == "extended";
            event.wired = fields[5] == "wired";
            // The vendor name runs to the end of the line. Fields end at any white space, as
            // SplitFields cuts them: with only spaces and tabs, a line whose sixth field ended in a
            // vertical tab ran past its end here.
            const char* const kSpace = " \t\n\v\f\r";
            size_t position = 0;
            for (int skipped = 0; skipped < 6; skipped++)
            {
                position = line.find_first_not_of(kSpace, position);
                position = line.find_first_of(kSpace, position);
            }
            event.vendor = line.substr(line.find_first_not_of(kSpace, position));
            event.vendor.erase(event.vendor.find_last_not_of(kSpace) + 1);
            controllers.insert(event.controller);
            return true;
        }
        if (!connected)
        {
            reason = "controller " + fields[2] + " is not connected";
            return false;
        }
        if (action == "disconnect" || action == "pause")
        {
            event.kind = action == "pause" ? Kind::kControllerPause : Kind::kControllerDisconnect;
            if (fields.size() != 4)
            {
                reason = "\"" + action + "\" takes no fields";
                return false;
            }
            if (action == "disconnect")
                controllers.erase(event.controller);
            return true;
        }
        static const std::set<std::string> kButtons = {"a", "b", "x", "y", "l1", "r1", "l2", "r2"};
        static const std::set<std::string> kSticks = {"dpad", "left", "right"};
        if (action == "button" && fields.size() > 4 && kButtons.count(fields[4]))
        {
            event.kind = Kind::kControllerButton;
            event.element = fields[4];
            if (!Numbers(fields, 5, 1, event, reason))
                return false;
            if (event.values[0] < 0.0 || event.values[0] > 1.0)
            {
                reason = "a button value runs from 0 to 1";
                return false;
            }
            return true;
        }
        if (action == "stick" && fields.size() > 4 && kSticks.count(fields[4]))
        {
            event.kind = Kind::kControllerStick;
            event.element = fields[4];
            if (!Numbers(fields, 5, 2, event, reason))
                return false;
            if (std::fabs(event.values[0]) > 1.0 || std::fabs(event.values[1]) > 1.0)
            {
                reason = "a stick axis runs from -1 to 1";
                return false;
            }
            return true;
        }
        reason =
            "a controller action is connect, disconnect, pause, button a|b|x|y|l1|r1|l2|r2 or stick dpad|left|right";
        return false;
    }

    bool Lifecycle(const std::vector<std::string>& fields, ScriptedEvent& event, std::string& reason)
    {
        static const std::pair<const char*, LifecycleEvent> kEvents[] = {
            {"resign", LifecycleEvent::kResignActive},         {"active", LifecycleEvent::kBecomeActive},
            {"background", LifecycleEvent::kEnterBackground},  {"foreground", LifecycleEvent::kEnterForeground},
            {"memorywarning", LifecycleEvent::kMemoryWarning}, {"terminate", LifecycleEvent::kTerminate},
        };
        for (const auto& [name, lifecycle] : kEvents)
        {
            if (fields.size() == 3 && fields[2] == name)
            {
                event.lifecycle = lifecycle;
                return true;
            }
        }
        reason = "an application event is one of resign, active, background, foreground, memorywarning, terminate";
        return false;
    }

    // The name becomes a file name in the screenshot folder: a plain word, so that no line reaches
    // outside the folder or writes one picture over another.
    bool Screenshot(const std::vector<std::string>& fields, ScriptedEvent& event, std::string& reason)
    {
        const bool plain = fields.size() == 3 && fields[2].size() <= 64 &&
                           std::all_of(fields[2].begin(), fields[2].end(),
                                       [](char c) {
                                           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                                  (c >= '0' && c <= '9') || c == '-' || c == '_';
                                       });
        if (!plain)
        {
            reason = "a screenshot is \"screenshot <name>\", the name up to 64 letters, digits, '-' and '_'";
            return false;
        }
        const auto [earlier, added] = screenshotLines.emplace(fields[2], event.line);
        if (!added)
        {
            reason = "the screenshot \"" + fields[2] + "\" is already taken on line " + std::to_string(earlier->second);
            return false;
        }
        event.name = fields[2];
        return true;
    }

    bool Line(const std::string& line, ScriptedEvent& event, std::string& reason)
    {
        const std::vector<std::string> fields = SplitFields(line);
        if (fields.size() < 2)
        {
            reason = "a line is \"<frame> <kind> <fields...>\"";
            return false;
        }
        if (!ParseCount(fields[0], UINT64_MAX / 10, event.frame) || event.frame == 0)
        {
            reason = "\"" + fields[0] + "\" is not a frame number (frames count from 1)";
            return false;
        }
        const std::string& kind = fields[1];
        static const std::pair<const char*, Kind> kVectors[] = {
            {"accel", Kind::kAccelerometer},
            {"gyro", Kind::kGyro},
            {"gravity", Kind::kGravity},
            {"useraccel", Kind::kUserAcceleration},
            {"motionrate", Kind::kMotionRotationRate},
        };
        for (const auto& [name, vectorKind] : kVectors)
        {
            if (kind == name)
            {
                event.kind = vectorKind;
                return Numbers(fields, 2, 3, event, reason);
            }
        }
        if (kind == "attitude")
        {
            event.kind = Kind::kAttitude;
            return Numbers(fields, 2, 4, event, reason);
        }
        if (kind == "touch")
        {
            event.kind = Kind::kTouch;
            return Touch(fields, event, reason);
        }
        if (kind == "text")
        {
            event.kind = Kind::kText;
            const size_t start = line.find("text") + 5;
            const std::string text = start <= line.size() ? line.substr(start) : std::string();
            if (!DecodeText(text, event.text, reason))
                return false;
            if (event.text.empty())
            {
                reason = "a text event needs text";
                return false;
            }
            return true;
        }
        if (kind == "key")
        {
            event.kind = Kind::kKey;
            return Key(fields, event, reason);
        }
        if (kind == "keyboard")
        {
            event.kind = Kind::kKeyPress;
            return KeyPress(fields, event, reason);
        }
        if (kind == "controller")
            return Controller(fields, line, event, reason);
        if (kind == "app")
        {
            event.kind = Kind::kLifecycle;
            return Lifecycle(fields, event, reason);
        }
        if (kind == "screenshot")
        {
            event.kind = Kind::kScreenshot;
            return Screenshot(fields, event, reason);
        }
        reason = "unknown kind \"" + kind + "\"";
        return false;
    }
};

bool IsCommentOrBlank(const std::string& line)
{
    const size_t first = line.find_first_not_of(" \t\r");
    return first == std::string::npos || line[first] == '#';
}

// A '#' ends the fields of every kind but text, whose text runs to the end of the line.
std::string WithoutComment(const std::string& line)
{
    const std::vector<std::string> fields = SplitFields(line.substr(0, line.find('#')));
    if (fields.size() >= 2 && fields[1] == "text")
    {
        std::string whole = line;
        if (!whole.empty() && whole.back() == '\r')
            whole.pop_back();
        return whole;
    }
    return line.substr(0, line.find('#'));
}
} // namespace scriptedinputdetail

ScriptedInput& ScriptedInput::Main()
{
    static ScriptedInput input;
    return input;
}

bool ScriptedInput::Parse(const std::string& text, std::string& error)
{
    std::vector<ScriptedEvent> events;
    scriptedinputdetail::LineParser parser;
    std::istringstream stream(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(stream, line))
    {
        lineNumber++;
        if (scriptedinputdetail::IsCommentOrBlank(line))
            continue;
        ScriptedEvent event;
        event.line = lineNumber;
        std::string reason;
        if (!parser.Line(scriptedinputdetail::WithoutComment(line), event, reason))
        {
            error = "line " + std::to_string(lineNumber) + ": " + reason;
            return false;
        }
        if (!events.empty() && event.frame < events.back().frame)
        {
            error = "line " + std::to_string(lineNumber) + ": frame " + std::to_string(event.frame) +
                    " comes after frame " + std::to_string(events.back().frame);
            return false;
        }
        events.push_back(std::move(event));
    }
    Clear();
    m_Events = std::move(events);
    for (const ScriptedEvent& event : m_Events)
    {
        m_HasAccelerometer |= event.kind == ScriptedEvent::Kind::kAccelerometer;
        m_HasGyro |= event.kind == ScriptedEvent::Kind::kGyro;
        m_HasDeviceMotion |=
            event.kind == ScriptedEvent::Kind::kGravity || event.kind == ScriptedEvent::Kind::kUserAcceleration ||
            event.kind == ScriptedEvent::Kind::kAttitude || event.kind == ScriptedEvent::Kind::kMotionRotationRate;
    }
    return true;
}

bool ScriptedInput::Load(const char* path, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        error = std::string(path) + ": cannot be read";
        return false;
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    if (!Parse(contents.str(), error))
    {
        error = std::string(path) + ": " + error;
        return false;
    }
    return true;
}

void ScriptedInput::Clear()
{
    m_Events.clear();
    m_HasAccelerometer = m_HasGyro = m_HasDeviceMotion = false;
    m_Fingers.clear();
    for (const auto& [id, controller] : m_Controllers)
        GameController::Disconnect(controller.get());
    m_Controllers.clear();
    m_DeviceMotion = DeviceMotion();
}

std::vector<const ScriptedEvent*> ScriptedInput::EventsForFrame(uint64_t frame) const
{
    // The events are in frame order.
    const auto first = std::lower_bound(m_Events.begin(), m_Events.end(), frame,
                                        [](const ScriptedEvent& event, uint64_t f) { return event.frame < f; });
    std::vector<const ScriptedEvent*> events;
    for (auto it = first; it != m_Events.end() && it->frame == frame; ++it)
        events.push_back(&*it);
    return events;
}

void ScriptedInput::SetTouchTarget(TouchResponder* responder, const void* view, Size viewBounds)
{
    m_TouchResponder = responder;
    m_TouchView = view;
    m_TouchViewBounds = viewBounds;
    m_TouchViewObject = nullptr;
}

void ScriptedInput::SetTouchView(View* view)
{
    m_TouchResponder = view;
    m_TouchView = view;
    m_TouchViewObject = view;
}

void ScriptedInput::InstallSensors() const
{
    MotionHardware::SetAvailable(m_HasAccelerometer, m_HasGyro, m_HasDeviceMotion);
}

void ScriptedInput::Deliver(uint64_t frame, double timestamp)
{
    const std::vector<const ScriptedEvent*> events = EventsForFrame(frame);
    std::vector<const ScriptedEvent*> touches;
    for (size_t i = 0; i < events.size(); i++)
    {
        const ScriptedEvent& event = *events[i];
        if (event.kind == ScriptedEvent::Kind::kTouch)
        {
            // Consecutive touches of one phase and distinct fingers arrive as one batch, as the
            // system groups them.
            touches.push_back(&event);
            const bool batchEnds =
                i + 1 == events.size() || events[i + 1]->kind != ScriptedEvent::Kind::kTouch ||
                events[i + 1]->phase != event.phase ||
                std::any_of(touches.begin(), touches.end(),
                            [&](const ScriptedEvent* e) { return e->finger == events[i + 1]->finger; });
            if (batchEnds)
            {
                DeliverTouches(touches, timestamp);
                touches.clear();
            }
            continue;
        }
        switch (event.kind)
        {
        case ScriptedEvent::Kind::kText:
            if (TextInput* input = SystemKeyboard::Shared().FirstResponder())
                input->InsertText(event.text);
            break;
        case ScriptedEvent::Kind::kKey:
            DeliverKey(event);
            break;
        case ScriptedEvent::Kind::kKeyPress:
            if (m_KeyPressTarget)
                m_KeyPressTarget(event.name, event.pressed);
            break;
        case ScriptedEvent::Kind::kAccelerometer:
            MotionHardware::PushAccelerometer(
                AccelerometerData{{event.values[0], event.values[1], event.values[2]}, timestamp});
            break;
        case ScriptedEvent::Kind::kGyro:
            MotionHardware::SetGyro(GyroData{{event.values[0], event.values[1], event.values[2]}});
            break;
        case ScriptedEvent::Kind::kGravity:
        case ScriptedEvent::Kind::kUserAcceleration:
        case ScriptedEvent::Kind::kMotionRotationRate:
        {
            Vector3& target = event.kind == ScriptedEvent::Kind::kGravity            ? m_DeviceMotion.gravity
                              : event.kind == ScriptedEvent::Kind::kUserAcceleration ? m_DeviceMotion.userAcceleration
                                                                                     : m_DeviceMotion.rotationRate;
            target = Vector3{event.values[0], event.values[1], event.values[2]};
            MotionHardware::SetDeviceMotion(m_DeviceMotion);
            break;
        }
        case ScriptedEvent::Kind::kAttitude:
            m_DeviceMotion.attitude = Quaternion{event.values[0], event.values[1], event.values[2], event.values[3]};
            MotionHardware::SetDeviceMotion(m_DeviceMotion);
            break;
        case ScriptedEvent::Kind::kLifecycle:
            DeliverLifecycle(event.lifecycle);
            break;
        case ScriptedEvent::Kind::kScreenshot:
            break;
        default:
            DeliverController(event);
            break;
        }
    }
}

void ScriptedInput::DeliverTouches(const std::vector<const ScriptedEvent*>& batch, double timestamp)
{
    TouchSet changed;
    for (const ScriptedEvent* event : batch)
    {
        TouchRef& touch = m_Fingers[event->finger];
        if (event->phase == TouchPhase::kBegan)
        {
            touch = std::make_shared<Touch>();
            touch->view = m_TouchView;
            touch->location = Point{event->values[0], event->values[1]};
        }
        touch->viewBounds = m_TouchViewObject
                                ? Size{m_TouchViewObject->Bounds().width, m_TouchViewObject->Bounds().height}
                                : m_TouchViewBounds;
        touch->previousLocation = touch->location;
        touch->location = Point{event->values[0], event->values[1]};
        touch->phase = event->phase;
        touch->timestamp = timestamp;
        changed.push_back(touch);
    }
    TouchEvent touchEvent;
    for (const auto& [finger, touch] : m_Fingers)
        touchEvent.allTouches.push_back(touch);
    for (const ScriptedEvent* event : batch)
    {
        if (event->phase == TouchPhase::kEnded || event->phase == TouchPhase::kCancelled)
            m_Fingers.erase(event->finger);
    }
    if (!m_TouchResponder)
        return;
    switch (batch.front()->phase)
    {
    case TouchPhase::kBegan:
        m_TouchResponder->TouchesBegan(changed, touchEvent);
        break;
    case TouchPhase::kMoved:
    case TouchPhase::kStationary:
        m_TouchResponder->TouchesMoved(changed, touchEvent);
        break;
    case TouchPhase::kEnded:
        m_TouchResponder->TouchesEnded(changed, touchEvent);
        break;
    case TouchPhase::kCancelled:
        m_TouchResponder->TouchesCancelled(changed, touchEvent);
        break;
    }
}

void ScriptedInput::DeliverKey(const ScriptedEvent& event)
{
    TextInput* input = SystemKeyboard::Shared().FirstResponder();
    if (!input)
        return;
    switch (event.key)
    {
    case ScriptedEvent::Key::kBackspace:
        input->DeleteBackward();
        break;
    case ScriptedEvent::Key::kReturn:
        input->PressReturn();
        break;
    case ScriptedEvent::Key::kDone:
    case ScriptedEvent::Key::kCancel:
        if (Toolbar* toolbar = input->ActiveToolbar())
            toolbar->Tap(event.key == ScriptedEvent::Key::kDone ? Toolbar::ItemKind::kDone
                                                                : Toolbar::ItemKind::kCancel);
        break;
    }
}

void ScriptedInput::DeliverController(const ScriptedEvent& event)
{
    if (event.kind == ScriptedEvent::Kind::kControllerConnect)
    {
        auto controller = std::make_shared<GameController>();
        controller->vendorName = event.vendor;
        controller->attachedToDevice = event.wired;
        if (event.extended)
            controller->extendedGamepad.emplace();
        else
            controller->gamepad.emplace();
        m_Controllers[event.controller] = controller;
        GameController::Connect(controller);
        return;
    }
    const auto found = m_Controllers.find(event.controller);
    if (found == m_Controllers.end())
        return;
    GameController& controller = *found->second;
    if (event.kind == ScriptedEvent::Kind::kControllerDisconnect)
    {
        GameController::Disconnect(&controller);
        m_Controllers.erase(found);
        return;
    }
    if (event.kind == ScriptedEvent::Kind::kControllerPause)
    {
        controller.PressPause();
        return;
    }
    Gamepad& basic = *controller.BasicControls();
    ExtendedGamepad* extended = controller.extendedGamepad ? &*controller.extendedGamepad : nullptr;
    if (event.kind == ScriptedEvent::Kind::kControllerButton)
    {
        const std::map<std::string, ButtonInput*> buttons = {
            {"a", &basic.buttonA},
            {"b", &basic.buttonB},
            {"x", &basic.buttonX},
            {"y", &basic.buttonY},
            {"l1", &basic.leftShoulder},
            {"r1", &basic.rightShoulder},
            {"l2", extended ? &extended->leftTrigger : nullptr},
            {"r2", extended ? &extended->rightTrigger : nullptr},
        };
        // A basic controller has no triggers: pressing them does nothing.
        if (ButtonInput* button = buttons.at(event.element))
        {
            button->value = static_cast<float>(event.values[0]);
            button->pressed = event.values[0] > 0.0;
        }
        return;
    }
    DirectionPad* pad = event.element == "dpad"   ? &basic.dpad
                        : !extended               ? nullptr
                        : event.element == "left" ? &extended->leftThumbstick
                                                  : &extended->rightThumbstick;
    if (!pad)
        return;
    const float x = static_cast<float>(event.values[0]);
    const float y = static_cast<float>(event.values[1]);
    pad->xAxis = x;
    pad->yAxis = y;
    pad->up = ButtonInput{y > 0.0f ? y : 0.0f, y > 0.0f};
    pad->down = ButtonInput{y < 0.0f ? -y : 0.0f, y < 0.0f};
    pad->right = ButtonInput{x > 0.0f ? x : 0.0f, x > 0.0f};
    pad->left = ButtonInput{x < 0.0f ? -x : 0.0f, x < 0.0f};
}

void ScriptedInput::DeliverLifecycle(LifecycleEvent event)
{
    if (m_LifecycleTarget)
    {
        m_LifecycleTarget(event);
        return;
    }
    Application& application = Application::Shared();
    if (event == LifecycleEvent::kMemoryWarning)
    {
        Notification notification;
        notification.name = "UIApplicationDidReceiveMemoryWarningNotification";
        NotificationCenter::Default().Post(notification);
        return;
    }
    if (!application.Delegate())
        return;
    switch (event)
    {
    case LifecycleEvent::kResignActive:
        application.ResignActive();
        break;
    case LifecycleEvent::kBecomeActive:
        application.BecomeActive();
        break;
    case LifecycleEvent::kEnterBackground:
        application.EnterBackground();
        break;
    case LifecycleEvent::kEnterForeground:
        application.EnterForeground();
        break;
    default:
        application.Terminate();
        break;
    }
}

bool LoadScriptedInput(const char* path)
{
    std::string error;
    if (!ScriptedInput::Main().Load(path, error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    ScriptedInput::Main().InstallSensors();
    return true;
}
} // namespace ios
