#pragma once
// Whether the frame loop is inside a frame now. Code that groups one frame's
// work (such as the save document's single write at the frame's end) asks
// this without reaching for the runtime.
namespace clackrun {

bool IsInFrame();

}  // namespace clackrun
