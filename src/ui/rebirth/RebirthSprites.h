#pragma once
// The rebirth screen's two button faces, drawn in code and named to content
// once: "rebirth_ready" (green, a rebirth can be done) and "rebirth_locked"
// (muted, the level is not reached yet).
namespace clackrun::RebirthSprites {

void Register();

}  // namespace clackrun::RebirthSprites
