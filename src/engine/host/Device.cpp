/*
 * Answers device calls from process-wide state held in function-local statics: a list of calls, a
 * link opener and a safe-area source. Vibrate and accepted links append to the list, and Drain
 * hands it over. The opener and the source, when set, take the place of the SDL browser launch and
 * the whole drawable.
 */
#include "engine/host/Device.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace clackrun {
namespace {

std::vector<DeviceCall>& Calls() {
    static std::vector<DeviceCall> calls;
    return calls;
}

std::function<bool(const std::string&)>& Opener() {
    static std::function<bool(const std::string&)> opener;
    return opener;
}

bool IsWebLink(std::string_view url) {
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    auto rest = [&](size_t n) { return url.size() > n; };
    if (lower.rfind("https://", 0) == 0) return rest(8);
    if (lower.rfind("http://", 0) == 0) return rest(7);
    return false;
}

}  // namespace

void Device::Vibrate(int milliseconds) {
    (void)milliseconds;
    Calls().push_back({"vibrate", ""});
}

bool Device::OpenLink(std::string_view url) {
    bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
    if (!IsWebLink(url) || !clean) {
        Log::Warning("[Device] Refused to open '{}': only http and https links open", url);
        return false;
    }
    std::string link(url);
    // Recorded before the launch is tried, so a link that fails to open still reaches Drain, while
    // a refused one does not.
    Calls().push_back({"openLink", link});
    if (Opener()) return Opener()(link);
    if (SDL_OpenURL(link.c_str()) != 0) {
        Log::Warning("[Device] Could not open '{}': {}", link, SDL_GetError());
        return false;
    }
    return true;
}

void Device::KeepScreenAwake(bool on) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (on) {
            SDL_DisableScreenSaver();
        } else {
            SDL_EnableScreenSaver();
        }
    }
}

std::vector<DeviceCall> Device::Drain() {
    std::vector<DeviceCall> out;
    // The swap leaves the shared list empty for the next round.
    out.swap(Calls());
    return out;
}

static std::function<glm::vec4(glm::ivec2)>& SafeAreaSource() {
    static std::function<glm::vec4(glm::ivec2)> source;
    return source;
}

glm::vec4 Device::SafeArea(glm::ivec2 drawableSize) {
    if (SafeAreaSource()) return SafeAreaSource()(drawableSize);
    return {0, 0, drawableSize.x, drawableSize.y};
}

void Device::SetSafeAreaSource(std::function<glm::vec4(glm::ivec2)> source) {
    SafeAreaSource() = std::move(source);
}

void Device::SetLinkOpener(std::function<bool(const std::string&)> opener) {
    Opener() = std::move(opener);
}

}  // namespace clackrun
