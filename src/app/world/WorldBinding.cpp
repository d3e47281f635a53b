/*
 * Holds the ordered list of steps that connect one world's systems to the persistent services, and
 * the two loops that run it forwards and backwards. Each step pairs a bind with an undo that takes
 * the same context, and reads its systems from that context and its services from their singletons
 * at the moment it runs. Systems set up by early steps, above all the stage, speed gain and
 * teleport systems, are handed as arguments to later ones, so a step may not move ahead of those
 * it draws from. Steps for required systems fail on null, while steps for optional ones count null
 * as success.
 */
#include "WorldBinding.h"

#include "app/save/SaveSystem.h"
#include "app/world/WorldContext.h"
#include "camera/TPSCameraTarget.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "gameplay/currency/WinsSystem.h"
#include "gameplay/gifts/FreeGiftSystem.h"
#include "gameplay/multipliers/MultiplierSystem.h"
#include "gameplay/rebirth/RebirthSystem.h"
#include "gameplay/recovery/RecoverySystem.h"
#include "gameplay/speed/BonusSpeedPointSystem.h"
#include "gameplay/speed/SpeedGainSystem.h"
#include "gameplay/speed/SpeedSystem.h"
#include "gameplay/stage/StageSystem.h"
#include "gameplay/teleport/TeleportSystem.h"
#include "gameplay/trail/TrailSystem.h"
#include "gameplay/trail/TrailVisual.h"
#include "gameplay/world_objects/TreadmillSystem.h"
#include "gameplay/world_objects/WinsPodium.h"
#include "player/PlayerController.h"
#include "player/PlayerDamageReceiver.h"
#include "player/PlayerLevelUpFeedback.h"
#include "support/teleport/TeleportPresentationSystem.h"
#include "support/tutorial/StarterTutorial.h"

namespace clackrun {

namespace {

// A world system the context lacks fails its step rather than the process.
template <class T>
bool Missing(T* system, const char* name) {
    if (system) return false;
    Log::Error("[WorldContext] {} is required for World binding.", name);
    return true;
}

// The receiver is reached through the player, so this is null both without a player and for a
// player that has no receiver.
PlayerDamageReceiver* DamageReceiverOf(const WorldContext& w) {
    return w.Player() ? w.Player()->DamageReceiver() : nullptr;
}

}  // namespace

// The list is built on the first call and shared by every world after that. The steps capture
// nothing and get the world as an argument, so no state of one world stays in the list when the
// next is bound.
const WorldBinding& WorldBinding::Game() {
    // The tutorial and free gifts join after the podiums, in that order.
    static const WorldBinding game{std::vector<Step>{
        {"stage system",
         [](WorldContext& w) {
             if (Missing(w.StageSystem(), "StageSystem")) return false;
             // Comes first because the damage receiver, teleport, recovery, rebirth, podium and
             // tutorial steps below all take the stage system.
             return w.StageSystem()->Initialize(w.WorldId(), SaveSystem::Ins());
         },
         [](WorldContext& w) {
             // Undos test for null themselves, since Unbind also runs them for steps that failed
             // or were never reached.
             if (w.StageSystem()) w.StageSystem()->Shutdown();
         }},
        {"bonus speed points",
         [](WorldContext& w) {
             if (Missing(w.BonusSpeedPointSystem(), "BonusSpeedPointSystem")) return false;
             return w.BonusSpeedPointSystem()->Initialize(WinsSystem::Ins(), SaveSystem::Ins());
         },
         [](WorldContext& w) {
             if (w.BonusSpeedPointSystem()) w.BonusSpeedPointSystem()->Shutdown();
         }},
        {"speed gain",
         [](WorldContext& w) {
             if (Missing(w.SpeedGainSystem(), "SpeedGainSystem")) return false;
             // Takes the bonus point system initialized one step earlier; had that step failed,
             // binding would have stopped before this line.
             return w.SpeedGainSystem()->Initialize(w.BonusSpeedPointSystem(), SpeedSystem::Ins(),
                                                    MultiplierSystem::Ins());
         },
         [](WorldContext& w) {
             if (w.SpeedGainSystem()) w.SpeedGainSystem()->Shutdown();
         }},
        {"player",
         [](WorldContext& w) {
             if (Missing(w.Player(), "Player")) return false;
             return w.Player()->BindWorldGameplay(w.SpeedGainSystem());
         },
         [](WorldContext& w) {
             // Reverse order means the player lets go of the speed gain system before that
             // system's own Shutdown runs. The undo names the same system that the bind passed.
             if (w.Player()) w.Player()->UnbindWorldGameplay(w.SpeedGainSystem());
         }},
        {"player damage receiver",
         [](WorldContext& w) {
             if (Missing(DamageReceiverOf(w), "PlayerDamageReceiver")) return false;
             return DamageReceiverOf(w)->BindStageSystem(w.StageSystem());
         },
         [](WorldContext& w) {
             if (PlayerDamageReceiver* receiver = DamageReceiverOf(w)) receiver->UnbindStageSystem(w.StageSystem());
         }},
        {"teleport system",
         [](WorldContext& w) {
             if (Missing(w.TeleportSystem(), "TeleportSystem")) return false;
             // Needs the player, stages and speed gain from the steps above, and is itself an
             // argument to the recovery, rebirth and podium steps below.
             return w.TeleportSystem()->Initialize(w.Player(), w.StageSystem(), w.SpeedGainSystem(),
                                                   TreadmillSystem::Ins(), TPSCameraTarget::Ins(),
                                                   TeleportPresentationSystem::Ins());
         },
         [](WorldContext& w) {
             if (w.TeleportSystem()) w.TeleportSystem()->Shutdown();
         }},
        {"recovery system",
         [](WorldContext& w) {
             if (Missing(w.RecoverySystem(), "RecoverySystem")) return false;
             // Must follow the teleport step, because recovery is given that system to work with.
             return w.RecoverySystem()->Initialize(w.Player(), w.StageSystem(), w.TeleportSystem());
         },
         [](WorldContext& w) {
             if (w.RecoverySystem()) w.RecoverySystem()->Shutdown();
         }},
        {"level-up feedback",
         [](WorldContext& w) {
             if (Missing(w.levelUpFeedback.Get(), "PlayerLevelUpFeedback")) return false;
             return w.levelUpFeedback->Initialize(SpeedSystem::Ins());
         },
         [](WorldContext& w) {
             if (w.levelUpFeedback) w.levelUpFeedback->Shutdown();
         }},
        {"trail visual",
         [](WorldContext& w) {
             if (Missing(w.TrailVisual(), "TrailVisual")) return false;
             // The camera may be null, so its transform is taken only when it exists and null is
             // passed on otherwise.
             Camera* camera = w.trailTargetCamera.Get();
             return w.TrailVisual()->Initialize(w.trailParticleWorldRoot.Get(),
                                                camera ? &camera->GetTransform() : nullptr);
         },
         [](WorldContext& w) {
             if (w.TrailVisual()) w.TrailVisual()->Shutdown();
         }},
        // A world without the trail service still plays, with no trail behind the runner.
        {"trail system",
         [](WorldContext& w) {
             if (TrailSystem* trails = TrailSystem::Ins()) {
                 // The service loads before it is given the visual, which the previous step has
                 // already initialized. On the way down the service drops the visual first, and
                 // only then is the visual shut down.
                 trails->Load();
                 trails->BindWorld(w.TrailVisual());
             }
             return true;
         },
         [](WorldContext& w) {
             if (TrailSystem* trails = TrailSystem::Ins()) trails->UnbindWorld(w.TrailVisual());
         }},
        // The three below report nothing: a world without rebirths, belts or podiums still plays.
        {"rebirth system",
         [](WorldContext& w) {
             if (RebirthSystem* rebirth = RebirthSystem::Ins()) {
                 rebirth->BindWorld(w.StageSystem(), w.TeleportSystem(), w.SpeedGainSystem());
             }
             return true;
         },
         [](WorldContext& w) {
             if (RebirthSystem* rebirth = RebirthSystem::Ins()) {
                 // Passes the same three systems as the bind, and runs while they are still up,
                 // because their own undos come later in the reverse order.
                 rebirth->UnbindWorld(w.StageSystem(), w.TeleportSystem(), w.SpeedGainSystem());
             }
         }},
        {"treadmill system",
         [](WorldContext& w) {
             if (TreadmillSystem* treadmills = TreadmillSystem::Ins()) {
                 treadmills->BindWorld(w.Player(), w.SpeedGainSystem(), w.summonedTreadmillRoot.Get());
             }
             return true;
         },
         [](WorldContext& w) {
             if (TreadmillSystem* treadmills = TreadmillSystem::Ins()) {
                 // The root is read again from the context, so the reference must stay unchanged
                 // between bind and unbind for both calls to name the same object.
                 treadmills->UnbindWorld(w.Player(), w.SpeedGainSystem(), w.summonedTreadmillRoot.Get());
             }
         }},
        {"wins podiums",
         [](WorldContext& w) {
             // Podiums are bound for the whole scene that owns the context rather than through a
             // reference on it, so this step has no system of its own to test for null.
             WinsPodium::BindScene(w.Owner().GetScene(), WinsSystem::Ins(), w.StageSystem(), w.TeleportSystem());
             return true;
         },
         [](WorldContext& w) {
             WinsPodium::UnbindScene(w.Owner().GetScene(), WinsSystem::Ins(), w.StageSystem(), w.TeleportSystem());
         }},
        {"starter tutorial",
         [](WorldContext& w) {
             StarterTutorial* tutorial = w.StarterTutorial();
             // No tutorial counts as success, but a tutorial whose Initialize returns false fails
             // the whole binding.
             return !tutorial || tutorial->Initialize(SaveSystem::Ins(), w.Player(), w.StageSystem(), WinsSystem::Ins(),
                                                      SpeedSystem::Ins(), w.BonusSpeedPointSystem(),
                                                      w.starterTutorialFlowIndicator.Get());
         },
         [](WorldContext& w) {
             if (StarterTutorial* tutorial = w.StarterTutorial()) tutorial->Shutdown();
         }},
        // Last: the gift offers follow the player, stages and teleports bound above.
        {"free gift system",
         [](WorldContext& w) {
             FreeGiftSystem* gifts = FreeGiftSystem::Ins();
             // A missing or disabled gift service passes without binding; an enabled one decides
             // the result of the step, and as the last step, that of the whole binding.
             return !gifts || !gifts->Enabled() || gifts->BindWorld(&w);
         },
         [](WorldContext&) {
             // Not tied to Enabled, so gifts bound earlier are still released if the service has
             // been disabled since.
             if (FreeGiftSystem* gifts = FreeGiftSystem::Ins()) gifts->UnbindWorld();
         }},
    }};
    return game;
}

bool WorldBinding::Bind(WorldContext& world) const {
    for (const Step& step : steps_) {
        // A step without a bind is passed over as a success. Stopping here undoes nothing: the
        // caller must run Unbind to release the steps that did succeed.
        if (step.bind && !step.bind(world)) return false;
    }
    return true;
}

void WorldBinding::Unbind(WorldContext& world) const {
    // Walks from the last step to the first, so users are released before what they use. If
    // binding stopped at "player", this still begins with "free gift system" and passes through
    // every undo on the way back.
    for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
        if (!it->unbind) continue;
        // One undo that throws must not leave the later ones bound.
        try {
            it->unbind(world);
        } catch (const std::exception& e) {
            Log::Error("[WorldContext] Unbinding '{}' failed: {}", it->name, e.what());
        }
    }
}

}  // namespace clackrun
