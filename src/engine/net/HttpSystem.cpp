/*
 * Polls the current HttpClient as each frame begins and shuts it down on quit.
 */
#include "engine/net/HttpSystem.h"

#include "engine/net/HttpClient.h"

namespace clackrun {

void HttpSystem::OnFrameBegin() {
    HttpClient::Current().Poll();
}

void HttpSystem::OnQuit() {
    HttpClient::Current().Shutdown();
}

}  // namespace clackrun
