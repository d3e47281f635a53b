/*
 * Draws two named button sprites when content first asks for them, through a lookup that Register
 * adds.
 */
#include "ui/rebirth/RebirthSprites.h"

#include <string_view>

#include "engine/scene/Content.h"
#include "engine/ui/Sprite.h"

namespace clackrun::RebirthSprites {

namespace {

Object* Lookup(std::string_view name) {
    if (name != "rebirth_ready" && name != "rebirth_locked") return nullptr;
    // A sprite already made is reused, so repeated lookups do not draw it again.
    if (Sprite* made = Sprite::Find(name)) return made;
    const glm::vec4 outline(0.11f, 0.106f, 0.227f, 1);  // the screens' dark outline
    if (name == "rebirth_ready")
        Sprite::RoundedRect("rebirth_ready", {64, 64}, 20, 5, {0.2f, 0.78f, 0.35f, 1}, outline);
    if (name == "rebirth_locked")
        Sprite::RoundedRect("rebirth_locked", {64, 64}, 20, 5, {0.45f, 0.42f, 0.6f, 1}, outline);
    return Sprite::Find(name);
}

}  // namespace

void Register() {
    // Keeps later calls from adding the lookup a second time.
    static bool registered = false;
    if (registered) return;
    registered = true;
    Content::AddNamedObjects(Lookup);
}

}  // namespace clackrun::RebirthSprites
