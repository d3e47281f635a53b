/*
 * Prepares the device at start-up, keeps the count of login days and decides when the rating popup
 * appears. Counts and flags live in PlayerDatas, while device calls go through optional slots that
 * are tested first, so an empty one skips its step. The finish callback is either run at once or
 * moved into the popup.
 */
#include "GameExtensions.h"

#include "engine/core/Strings.h"
#include "engine/physics/EdgeCollider2D.h"
#include "library/core/DateTimeExtension.h"
#include "library/core/JVLogger.h"
#include "library/core/PlayerDatas.h"
#include "library/gui/GUIController.h"
#include "library/gui/RateGUI.h"

namespace clackrun {

void GameExtensions::OnGameStart() {
    JVLogger::Log("JVExtension init game", Color::Green());
    SetMobileFPS();
    if (device.keepScreenOn) device.keepScreenOn(true);
    if (device.enableTouchInput) device.enableTouchInput();
    CheckFirstSession();
}

void GameExtensions::SetMobileFPS() {
    if (device.refreshRate && device.setTargetFrameRate) device.setTargetFrameRate(device.refreshRate());
}

void GameExtensions::CheckFirstSession() {
    DateTime now = DateTime::Now();
    // This must read the previous login before it is replaced below; afterwards both times would
    // fall on the same day and no new day would be counted.
    IsFirstSessionInDay = DateTimeExtension::IsDayAfter(now, PlayerDatas::LastTimeLogin());
    if (IsFirstSessionInDay) PlayerDatas::SetDayLogin(PlayerDatas::DayLogin() + 1);
    PlayerDatas::SetLastTimeLogin(now);
}

bool GameExtensions::CanRate() {
    int count = PlayerDatas::RateCount();
    return count == 1 || count == 5;
}

void GameExtensions::CheckRateApp(std::function<void()> finish) {
    // Counted before CanRate reads it, so a stored 4 becomes 5 and qualifies.
    PlayerDatas::SetRateCount(PlayerDatas::RateCount() + 1);
    if (CanRate() && !PlayerDatas::IsRatedApp()) {
        RateApp(std::move(finish));
    } else if (finish) {
        finish();
    }
}

void GameExtensions::RateApp(std::function<void()> finish) {
    RateGUI* gui = GUIController::Ins()->Open<RateGUI>();
    if (!gui) {
        if (finish) finish();
        return;
    }
    gui->CloseCallback = std::move(finish);
}

void GameExtensions::OpenGoogleStore() {
    // From here on CheckRateApp still counts its calls but no longer opens the popup.
    PlayerDatas::SetIsRatedApp(true);
    if (device.openUrl) device.openUrl(storeAppDetailsAddress + applicationId);
}

std::string GameExtensions::ProductNameSimplified() {
    return Strings::Replace(Strings::ToLower(productName), " ", "_");
}

float GameExtensions::GetTotalSquareMagnitude(const EdgeCollider2D& edgeCollider) {
    float total = 0;
    const std::vector<glm::vec2>& points = edgeCollider.points;
    // Starting at the second point makes an edge of zero or one point give 0; (0,0), (3,4), (3,5)
    // gives 25 + 1 = 26.
    for (size_t i = 1; i < points.size(); ++i) {
        glm::vec2 d = points[i] - points[i - 1];
        total += d.x * d.x + d.y * d.y;
    }
    return total;
}

}  // namespace clackrun
