#pragma once
// SIGTERM and SIGINT ask for a normal quit: the frame loop polls the flag,
// so the store is written and every OnQuit runs as for any other quit.
namespace clackrun::QuitSignals {

void Install();
bool Requested();
// Clears the flag; for tests.
void Reset();

}  // namespace clackrun::QuitSignals
