/*
 * Runs one connection check at a time, started from the frame update and carried through by the
 * routine IECheck. The isRequesting flag is the gate between them: the routine sets it, and clears
 * it when the answer has been read, which lets a later frame start the next check.
 */
#include "NoInternetGUI.h"

#include <memory>
#include <optional>

#include "engine/core/Time.h"

namespace clackrun {

void NoInternetGUI::Describe(Type<NoInternetGUI>& type) {
    type.Base<Component>()
        .Field("popup", &NoInternetGUI::popup)
        .Field("timeDelay", &NoInternetGUI::timeDelay)
        .Field("checkUrl", &NoInternetGUI::checkUrl)
        .Field("timeoutSeconds", &NoInternetGUI::timeoutSeconds)
        .Action("Preview", &NoInternetGUI::Preview);
}

void NoInternetGUI::OnFirstFrame() {
    if (popup) popup->SetActive(false);
}

void NoInternetGUI::OnDisable() {
    // Deactivation ends the routine mid-check; the next enable starts afresh.
    if (request) HttpClient::Current().Cancel(request);
    // Clears by hand what the ended routine can no longer clear; otherwise PingInternet would
    // refuse every later check.
    request = 0;
    isRequesting = false;
}

void NoInternetGUI::Preview() {
    if (popup) popup->SetActive(!popup->ActiveSelf());
}

void NoInternetGUI::PingInternet() {
    if (isRequesting || checkUrl.empty() || Time::GameTime() < kStartDelay) return;
    StartRoutine(IECheck());
}

Routine NoInternetGUI::IECheck() {
    isRequesting = true;
    // Shared with the callback, so an answer that comes after the routine has ended still has
    // somewhere to go.
    auto answer = std::make_shared<std::optional<HttpResponse>>();
    HttpOptions options;
    options.timeoutSeconds = timeoutSeconds;
    request = HttpClient::Current().Get(
        checkUrl, Ref<Object>(*this), [answer](const HttpResponse& response) { *answer = response; }, options);
    // Sets the shortest length of a check: with timeDelay 1, an answer after 0.2 s is read at 1 s,
    // and one after 3 s at about 3 s.
    co_await Wait::Seconds(timeDelay);
    auto done = [answer] { return answer->has_value(); };
    co_await Wait::Until(done);
    request = 0;
    isRequesting = false;
    // No status at all: nothing answered (refused, unreachable, timed out).
    bool offline = (*answer)->status == 0;
    if (popup) popup->SetActive(offline);
}

}  // namespace clackrun
