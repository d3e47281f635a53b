#pragma once
// Delivers HttpClient::Current()'s finished requests at the start of each
// frame, and shuts the client down on quit so no callback outlives the game.
#include "engine/scene/Runtime.h"

namespace clackrun {

class HttpSystem final : public RuntimeSystem {
public:
    void OnFrameBegin() override;
    void OnQuit() override;
};

}  // namespace clackrun
