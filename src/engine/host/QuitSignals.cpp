/*
 * Turns the two signals into a flag that ordinary code polls; the handler only stores a
 * sig_atomic_t, which is allowed at any point of interruption.
 */
#include "QuitSignals.h"

#include <csignal>

namespace clackrun::QuitSignals {
namespace {

volatile std::sig_atomic_t g_requested = 0;

extern "C" void OnQuitSignal(int) {
    g_requested = 1;
}

}  // namespace

void Install() {
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool Requested() {
    return g_requested != 0;
}

void Reset() {
    g_requested = 0;
}

}  // namespace clackrun::QuitSignals
