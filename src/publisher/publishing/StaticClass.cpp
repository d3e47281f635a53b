/*
 * Keeps the more-games link and the rated flag in the preference store, passes links and shares to
 * the platform, and sorts screens by aspect ratio. MoreGame reads what SetMoreGameLink stored and
 * falls back to RateApp when that is empty.
 */
#include "StaticClass.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/host/Device.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/PreferenceStore.h"
#include "library/core/GameExtensions.h"

namespace clackrun {

std::string StaticClass::MoreGameLink() {
    return PreferenceStore::Current().GetString(MoreGameKey);
}

void StaticClass::SetMoreGameLink(const std::string& link) {
    PreferenceStore::Current().SetString(MoreGameKey, link);
}

void StaticClass::RateApp() {
    PreferenceStore::Current().SetInt(IsRate, 1);
}

void StaticClass::MoreGame() {
    std::string link = MoreGameLink();
    if (link.empty()) {
        RateApp();
        return;
    }
    // A stored link is opened only as a web page, never as another kind of address.
    std::string lower = Strings::ToLower(link);
    // The test uses the lower-case copy, so a scheme in capitals passes too; the link is opened as
    // stored.
    if (!lower.starts_with("http://") && !lower.starts_with("https://")) {
        Log::Warning("MoreGame: \"{}\" is not an http or https link; not opened", link);
        return;
    }
    Device::OpenLink(link);
}

void StaticClass::ShareApp() {
    if (!IsAndroid()) return;
    ShareRequest request;
    request.text = GameExtensions::storeAppDetailsAddress + GameExtensions::applicationId;
    if (share) {
        share(request);
    } else {
        Log::Info("Share: {}", request.text);
    }
}

// Expects width over height. 1280x800 gives 1.6, a Tablet; 16:9 gives 1.778, just past the tablet
// limit, so Normal; 2400x1080 gives 2.22, Long. Ratios below 4:3, portrait ones included, are
// Normal.
DeviceType StaticClass::DeviceTypeForAspect(float aspect) {
    if (aspect >= 4.0f / 3.0f && aspect < 1.775f) return DeviceType::Tablet;
    if (aspect >= 2.0f) return DeviceType::Long;
    return DeviceType::Normal;
}

DeviceType StaticClass::GetCurDeviceType() {
    // Without a render system this size stands, and 16:9 comes out as Normal.
    glm::ivec2 size{16, 9};
    if (RenderSystem* render = RenderSystem::Current()) size = render->TargetSize();
    if (size.y <= 0) return DeviceType::Normal;
    return DeviceTypeForAspect(static_cast<float>(size.x) / static_cast<float>(size.y));
}

}  // namespace clackrun
