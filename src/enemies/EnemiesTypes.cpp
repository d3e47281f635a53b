/*
 * Adds the enemy's config, brain, target scanner, motor, animation driver and actor to the type
 * registry, each under its class name. A new enemy class needs its own line in
 * RegisterEnemiesTypes.
 */
#include "EnemiesTypes.h"

#include "enemies/core/EnemyActor.h"
#include "enemies/core/EnemyBrain.h"
#include "enemies/core/EnemyConfig.h"
#include "enemies/core/EnemyTargetScanner.h"
#include "enemies/movement/EnemyNavMotor.h"
#include "enemies/visual/EnemyAnimationDriver.h"

namespace clackrun {

void RegisterEnemiesTypes(TypeRegistry& types) {
    types.Add<EnemyConfig>("EnemyConfig");
    types.Add<EnemyBrain>("EnemyBrain");
    types.Add<EnemyTargetScanner>("EnemyTargetScanner");
    types.Add<EnemyNavMotor>("EnemyNavMotor");
    types.Add<EnemyAnimationDriver>("EnemyAnimationDriver");
    types.Add<EnemyActor>("EnemyActor");
}

}  // namespace clackrun
