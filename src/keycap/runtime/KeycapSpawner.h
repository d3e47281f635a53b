#pragma once
// Places a world's keycap floor over several frames when the world starts.
// Its static spawning flag is the one signal that the floor is complete: the
// world loader raises it before a world scene loads and waits for it to fall,
// and only the spawn routine lowers it. Every world scene holds one spawner
// that stays alive until its routine has ended.
#include "engine/scene/Component.h"

namespace clackrun {

class KeycapSpawner : public Component {
public:
    static void Describe(Type<KeycapSpawner>& type);

    // Up while a world's floor is not yet complete.
    static inline bool isSpawning = false;

    void OnFirstFrame() override;
    Routine IESpawn();
};

}  // namespace clackrun
