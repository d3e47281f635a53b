#pragma once
// Shows a popup while the device cannot reach the internet. From 5.5 s of game
// time on, it asks checkUrl for a page, again and again while active, each
// check lasting at least timeDelay; the popup shows exactly when a check got no
// answer at all (an error status is an answer). With no checkUrl set, nothing
// is asked and the popup stays hidden: the game names no host of its own.
#include <string>

#include "engine/net/HttpClient.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace clackrun {

class NoInternetGUI final : public Component {
public:
    static void Describe(Type<NoInternetGUI>& type);

    static constexpr double kStartDelay = 5.5;  // game seconds before the first check

    void OnFirstFrame() override;
    void OnFrame() override { PingInternet(); }
    void OnDisable() override;

    // Starts one check when none is running.
    void PingInternet();
    bool IsRequesting() const { return isRequesting; }
    // Development: shows or hides the popup until the next check ends.
    void Preview();

    Ref<SceneObject> popup;
    float timeDelay = 1;   // game seconds between sending and awaiting the answer
    std::string checkUrl;  // an http or https address that answers a plain request
    float timeoutSeconds = 5;

private:
    Routine IECheck();

    bool isRequesting = false;
    HttpClient::RequestId request = 0;
};

}  // namespace clackrun
