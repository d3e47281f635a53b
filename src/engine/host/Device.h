#pragma once
// Calls a phone would answer: vibration, opening a web link, the safe area, the
// screen's sleep. On the desktop vibration does nothing, but every call is kept in
// a list the playtest drains into its "device" answer.
#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace clackrun {

struct DeviceCall {
    std::string call;      // "vibrate" or "openLink"
    std::string argument;  // the link; empty for a vibration
};

class Device {
public:
    // A short buzz; milliseconds is a hint (phones may round it).
    static void Vibrate(int milliseconds = 40);
    // Opens an http or https link in the system's browser; anything else is refused
    // with a warning and false. Never goes through a shell.
    static bool OpenLink(std::string_view url);
    // The part of a drawable free of notches and rounded corners: the whole of it
    // here, unless a test or the playtest says otherwise.
    // x, y, width, height in pixels from the top left.
    static glm::vec4 SafeArea(glm::ivec2 drawableSize);
    // Replaces the safe area, as a phone with a notch would report it (null restores it).
    static void SetSafeAreaSource(std::function<glm::vec4(glm::ivec2 drawableSize)> source);
    // Keeps the display from dimming or sleeping while the game runs.
    static void KeepScreenAwake(bool on);

    // Calls made since the last Drain, oldest first.
    static std::vector<DeviceCall> Drain();
    // Replaces the browser launch, for tests and the playtest (null restores it).
    static void SetLinkOpener(std::function<bool(const std::string&)> opener);
};

}  // namespace clackrun
