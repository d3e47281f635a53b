/*
 * Drives a character controller from player input: running relative to the camera, jumping,
 * gravity and wall climbing. Each TickMotor takes either the climb branch or the ground and air
 * branch, then measures the horizontal speed really achieved and, unless climbing, chooses the
 * locomotion state. Ground contact is tested before and after a ground or air move, and time
 * stamps for the last jump, ignored ground and blocked climbing limit what follows. Initialize has
 * to supply the controller before ticks do anything.
 */
#include "player/PlayerMotor.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Transform.h"
#include "player/PlayerBody.h"
#include "player/PlayerMovementConfig.h"

namespace clackrun {

namespace {

constexpr glm::vec3 kUpAxis{0, 1, 0};
constexpr size_t kGroundHitCapacity = 8;  // hits beyond these are not seen

float Now() {
    return static_cast<float>(Time::GameTime());
}

glm::vec3 Flat(glm::vec3 v) {
    return {v.x, 0, v.z};
}

glm::vec3 NormalizedOrZero(glm::vec3 v) {
    float len = glm::length(v);
    return len > 1e-5f ? v / len : glm::vec3(0);
}

// Gives the horizontal direction into the wall. A nearly vertical normal leaves no usable
// horizontal part, so world forward stands in for normalizing a vector close to zero.
glm::vec3 WallForward(glm::vec3 normal) {
    glm::vec3 f = Flat(-normal);
    if (glm::dot(f, f) <= 0.001f) return {0, 0, 1};
    return glm::normalize(f);
}

}  // namespace

void PlayerMotor::Describe(Type<PlayerMotor>& type) {
    type.Base<Component>()
        .Field("body", &PlayerMotor::body)
        .Field("cameraTransform", &PlayerMotor::cameraTransform)
        .Field("config", &PlayerMotor::config)
        .Field("currentMoveSpeed", &PlayerMotor::currentMoveSpeed)
        .Field("verticalVelocity", &PlayerMotor::verticalVelocity)
        .Field("horizontalVelocity", &PlayerMotor::horizontalVelocity)
        .Field("isGrounded", &PlayerMotor::isGrounded)
        .Field("remainingJumpCount", &PlayerMotor::remainingJumpCount)
        .Field("gravitySuspended", &PlayerMotor::gravitySuspended)
        .Field("state", &PlayerMotor::state)
        .Action("ResetMovement", &PlayerMotor::ResetMovement);
}

void PlayerMotor::OnCreate() {
    // Far in the past, so no jump interval, ignored-ground window or climb block is running when
    // the game clock starts at 0.
    lastJumpTime = ignoreGroundUntil = climbReenterBlockedUntil = -1000;
    ResetJumpCount();
    lastPosition = GetTransform().Position();
}

void PlayerMotor::OnFirstFrame() {
    PlayerMovementConfig* cfg = config.Get();
    if (!controller || !cfg || !cfg->AlignToGroundOnStart) return;
    AlignToGround(cfg->GroundAlignDistance);
    UpdateGroundedBeforeMove();
    lastPosition = GetTransform().Position();
}

void PlayerMotor::Initialize(PlayerBody* playerBody) {
    body = playerBody;
    controller = playerBody ? playerBody->GetCharacterController() : nullptr;
    PlayerMovementConfig* cfg = config.Get();
    if (!controller || !cfg) {
        Log::Error("[PlayerMotor] Character Controller and Movement Config are required: the player cannot move.");
    }
    if (CharacterController* cc = controller.Get(); cc && cfg) {
        cc->slopeLimit = std::clamp(cfg->WalkableSlopeLimit, 0.0f, 89.0f);
        cc->stepOffset = std::clamp(cfg->StepHeight, 0.0f, cc->height);
    }
}

void PlayerMotor::SetMoveSpeed(float moveSpeed) {
    currentMoveSpeed = std::max(0.0f, moveSpeed);
}

float PlayerMotor::HorizontalSpeed() const {
    return glm::length(glm::vec2(horizontalVelocity.x, horizontalVelocity.z));
}

// Bridges short losses of contact, such as a bump, by counting the player as grounded until
// GroundLostGraceDuration after the last contact. The jump checks keep that grace from covering a
// take-off.
bool PlayerMotor::IsStableGrounded() const {
    if (isGrounded) return true;
    float now = Now();
    return now >= ignoreGroundUntil && now - lastJumpTime > MinimumJumpStateDuration &&
           now - lastGroundedTime <= GroundLostGraceDuration;
}

void PlayerMotor::RefillJumps() {
    ResetJumpCount();
}

void PlayerMotor::ResetJumpCount() {
    // At least one jump is granted, even with a MaxJumpCount of 0 or no config.
    remainingJumpCount = config ? std::max(1, config->MaxJumpCount) : 1;
}

void PlayerMotor::SetState(PlayerLocomotionState next) {
    if (next == state) return;
    state = next;
    OnStateChanged.Raise(next);
}

void PlayerMotor::TickMotor(const PlayerInputState& input, float deltaTime) {
    // A zero deltaTime must stop here because the speed measurement below divides by it.
    if (!controller || !config || deltaTime <= 0) return;
    float now = Now();
    lastMoveInput = input.Move;
    if (state == PlayerLocomotionState::Climbing) {
        ClimbTick(input, deltaTime, now);
    } else {
        GroundAndAirTick(input, deltaTime, now);
    }
    // Readers see the displacement really achieved: zero against a wall.
    glm::vec3 p = GetTransform().Position();
    horizontalVelocity = {(p.x - lastPosition.x) / deltaTime, 0, (p.z - lastPosition.z) / deltaTime};
    // Code that teleports the player has to refresh lastPosition as well, as the relocation
    // methods do. Otherwise the next tick reports the teleport as speed: 10 units in 0.02 seconds
    // would read as 500.
    lastPosition = p;
    // During a climb verticalVelocity holds the climb speed. UpdateState would take a value above
    // 0.05 for a jump and so end the climb.
    if (state != PlayerLocomotionState::Climbing) UpdateState(input, now);
}

void PlayerMotor::GroundAndAirTick(const PlayerInputState& input, float dt, float now) {
    const PlayerMovementConfig& cfg = *config;
    UpdateGroundedBeforeMove();
    glm::vec3 dir = WorldMoveDirection(input.Move);

    PhysicsHit wall;
    // Move.y beyond the threshold in either direction can start a climb. The surface check comes
    // last, so its raycast runs only when the cheaper tests pass. Entering a climb returns without
    // moving; the first climb step comes with the next tick.
    if (now >= climbReenterBlockedUntil && cfg.EnableClimb &&
        std::abs(input.Move.y) >= std::max(0.01f, cfg.ClimbInputThreshold) && CheckClimbSurface(wall)) {
        climbForwardDirection = WallForward(wall.normal);
        verticalVelocity = 0;
        isGrounded = false;
        hasGroundHit = false;
        horizontalVelocity = glm::vec3(0);
        lastGroundedTime = -1000;
        SetState(PlayerLocomotionState::Climbing);
        return;
    }

    float speed = std::max(0.0f, currentMoveSpeed);
    if (CanStartJump(input, now)) {
        StartJump(now);
    } else if (gravitySuspended) {
        verticalVelocity = 0;
    } else if (isGrounded) {
        lastGroundedTime = now;
        // The stick velocity presses a moving player against ground that slopes away, which would
        // otherwise break contact at each step downhill. A player standing still gets 0.
        verticalVelocity = glm::dot(dir, dir) > 0.001f ? -cfg.GroundStickVelocity : 0;
    } else {
        verticalVelocity += cfg.Gravity * dt;
    }
    uint8_t flags = controller->Move((dir * speed + kUpAxis * verticalVelocity) * dt);
    UpdateGroundedAfterMove(flags);
    TurnToward(dir, dt);
}

// Looks for the wall again on each tick, so the climb ends as soon as the ray misses. Upward input
// at that moment counts as reaching the top and earns an upward impulse; idle or downward input
// lets the player fall.
void PlayerMotor::ClimbTick(const PlayerInputState& input, float dt, float now) {
    const PlayerMovementConfig& cfg = *config;
    PhysicsHit wall;
    if (!CheckClimbSurface(wall)) {
        if (input.Move.y > std::max(0.01f, cfg.ClimbInputThreshold)) {
            EndClimbTop(now);
        } else {
            EndClimbFall(now);  // the state update of this tick re-evaluates it
        }
        return;
    }
    climbForwardDirection = WallForward(wall.normal);
    if (input.JumpPressed && cfg.AllowJumpOffClimb) {
        lastJumpTime = now;
        ignoreGroundUntil = now + JumpGroundIgnoreDuration;
        // Without this block, a Move.y still held toward the wall could start the climb again on
        // the next tick. The jump off the wall takes nothing from remainingJumpCount.
        climbReenterBlockedUntil = now + std::max(0.0f, cfg.ClimbExitReenterBlockDuration);
        isGrounded = false;
        hasGroundHit = false;
        verticalVelocity = TakeOffSpeed();
        SetState(PlayerLocomotionState::Jumping);
        OnJumped.Raise();
        return;
    }
    float v = cfg.GetClimbSpeed(currentMoveSpeed) * input.Move.y;
    glm::vec3 step = kUpAxis * v * dt;
    // Skips steps shorter than about 0.0003 units, so a player hanging still makes no Move call.
    if (glm::dot(step, step) > 1e-7f) controller->Move(step);
    verticalVelocity = v;
    isGrounded = false;
    hasGroundHit = false;
    horizontalVelocity = glm::vec3(0);
    // The climb ray follows the facing direction, so turning straight into the wall keeps later
    // rays on the surface.
    TurnToward(climbForwardDirection, dt);
}

// Timed like a jump: lastJumpTime holds the Jumping state for MinimumJumpStateDuration and delays
// the next jump by MinimumJumpInterval. Unlike StartJump, it raises no OnJumped and spends no
// jump.
void PlayerMotor::EndClimbTop(float now) {
    lastJumpTime = now;
    ignoreGroundUntil = now + JumpGroundIgnoreDuration;
    climbReenterBlockedUntil = now + std::max(0.0f, config->ClimbExitReenterBlockDuration);
    isGrounded = false;
    hasGroundHit = false;
    horizontalVelocity = glm::vec3(0);
    verticalVelocity = config->GetClimbTopExitUpImpulse(currentMoveSpeed);
    SetState(PlayerLocomotionState::Jumping);
}

void PlayerMotor::EndClimbFall(float now) {
    verticalVelocity = 0;
    horizontalVelocity = glm::vec3(0);
    climbReenterBlockedUntil = now + std::max(0.0f, config->ClimbExitReenterBlockDuration);
    SetState(PlayerLocomotionState::Falling);
}

bool PlayerMotor::CanStartJump(const PlayerInputState& input, float now) const {
    // The ground is not required: a runner who walks off an edge keeps the jump.
    return input.JumpPressed && now >= ignoreGroundUntil && now - lastJumpTime >= MinimumJumpInterval &&
           remainingJumpCount > 0;
}

// Uses v = sqrt(-2 * g * h), the launch speed that peaks at height h. With a scaled height of 2
// and a Gravity of -25 that is sqrt(100) = 10. Gravity has to be negative for a positive height to
// give any lift.
float PlayerMotor::TakeOffSpeed() const {
    if (!config) return 0;
    float h = config->GetSpeedScaledJumpHeight(std::max(0.0f, config->JumpHeight), std::max(0.0f, currentMoveSpeed));
    return std::sqrt(std::max(0.0f, h * -2.0f * config->Gravity));
}

void PlayerMotor::StartJump(float now) {
    lastGroundedTime = -1000;
    // Jumps in the air draw on the same count: with MaxJumpCount 2, the first jump leaves 1, and a
    // press in the air after the minimum interval takes the last.
    remainingJumpCount = std::max(0, remainingJumpCount - 1);
    lastJumpTime = now;
    isGrounded = false;
    // The controller can still touch the floor just after take-off. Until this time the ground
    // tests report no contact, so they neither refill the jumps nor mark the player as landed.
    ignoreGroundUntil = now + JumpGroundIgnoreDuration;
    verticalVelocity = TakeOffSpeed();
    SetState(PlayerLocomotionState::Jumping);
    OnJumped.Raise();
}

// The order of the tests matters: a recent jump wins even if a ceiling has already stopped the
// rise. A player off the ground whose speed has not dropped below FallingVelocityThreshold falls
// through to Moving or Idle. Input counts as moving above a length of 0.1, which is 0.01 squared.
void PlayerMotor::UpdateState(const PlayerInputState& input, float now) {
    if (now - lastJumpTime <= MinimumJumpStateDuration || verticalVelocity > 0.05f) {
        SetState(PlayerLocomotionState::Jumping);
    } else if (!IsStableGrounded() && verticalVelocity < FallingVelocityThreshold) {
        SetState(PlayerLocomotionState::Falling);
    } else if (glm::dot(input.Move, input.Move) > 0.01f) {
        SetState(PlayerLocomotionState::Moving);
    } else {
        SetState(PlayerLocomotionState::Idle);
    }
}

float PlayerMotor::DetectionDistance() const {
    if (!controller || !config) return 0;
    // The skin width is added because the controller can rest that far above the surface it stands
    // on.
    return std::max(0.0f, config->GroundCheckDistance) + std::max(0.0f, controller->skinWidth);
}

glm::vec3 PlayerMotor::FeetPoint() const {
    CharacterController* cc = controller.Get();
    if (!cc) return GetTransform().Position();
    glm::vec3 centre = cc->GetTransform().TransformPoint(cc->center);
    // A capsule shorter than twice its radius is really a sphere, so the radius wins: radius 0.5
    // and height 0.8 put the feet 0.5 below the centre, not 0.4.
    return centre - kUpAxis * std::max(cc->radius, cc->height * 0.5f);
}

bool PlayerMotor::BelongsToPlayer(const Collider* collider) const {
    // A hit without a collider is treated as the player's own, so the probes skip it.
    if (!collider) return true;
    const Transform& t = collider->GetTransform();
    return &t == &GetTransform() || t.IsChildOf(GetTransform());
}

// Sweeps a sphere down from slightly above the feet, so that it does not start inside the floor,
// and keeps the nearest walkable hit. With feet at 0, r 0.3, o 0.1 and distance 0.2, the centre
// starts at 0.4; the sphere's bottom travels from 0.1 to -0.2, exactly distance below the feet.
bool PlayerMotor::ProbeGround(float distance, PhysicsHit& hit) {
    hit = PhysicsHit{};
    CharacterController* cc = controller.Get();
    if (!cc || !config) return false;
    // Narrower than the controller, which keeps the sweep clear of walls that touch its side.
    float r = std::max(0.01f, 0.85f * cc->radius);
    float o = std::max(0.01f, config->GroundProbeStartOffset);
    float reach = std::max(0.01f, o + distance);
    glm::vec3 origin = FeetPoint() + kUpAxis * (r + o);
    std::vector<PhysicsHit> hits =
        Physics::SphereCastAll(origin, r, -kUpAxis, reach, static_cast<uint32_t>(config->GroundMask));
    if (hits.size() > kGroundHitCapacity) hits.resize(kGroundHitCapacity);
    bool found = false;
    for (const PhysicsHit& h : hits) {
        if (BelongsToPlayer(h.collider)) continue;
        float len = glm::length(h.normal);
        // The slope is the angle between the normal and straight up: (0, 1, 0) gives 0 degrees and
        // (1, 1, 0) gives 45. A zero normal counts as flat.
        float angle = len > 0 ? glm::degrees(std::acos(std::clamp(h.normal.y / len, -1.0f, 1.0f))) : 0.0f;
        if (angle > config->WalkableSlopeLimit) continue;
        if (!found || h.distance < hit.distance) {
            hit = h;
            found = true;
        }
    }
    return found;
}

void PlayerMotor::UpdateGroundedBeforeMove() {
    float now = Now();
    hasGroundHit = false;
    if (now < ignoreGroundUntil) {
        isGrounded = false;
        return;
    }
    if (controller && controller->IsGrounded()) {
        isGrounded = true;
        lastGroundedTime = now;
        RefillJumps();
        // The controller's own contact already settles isGrounded. The probe only supplies the
        // hit, so a player can be grounded while hasGroundHit is false.
        hasGroundHit = ProbeGround(DetectionDistance(), lastGroundHit) && lastGroundHit.collider;
        return;
    }
    isGrounded = ProbeGround(DetectionDistance(), lastGroundHit);
    if (isGrounded) {
        hasGroundHit = lastGroundHit.collider != nullptr;
        lastGroundedTime = now;
        RefillJumps();
    }
}

void PlayerMotor::UpdateGroundedAfterMove(uint8_t flags) {
    float now = Now();
    if (now < ignoreGroundUntil) {
        isGrounded = false;
        hasGroundHit = false;
        return;
    }
    if ((flags & kCollidedBelow) || (controller && controller->IsGrounded())) {
        isGrounded = true;
        RefillJumps();
        lastGroundedTime = now;
        hasGroundHit = ProbeGround(DetectionDistance(), lastGroundHit);
        // Clears landing speed and stick velocity, so a player who then steps off an edge starts
        // falling from 0.
        if (verticalVelocity < 0) verticalVelocity = 0;
        return;
    }
    hasGroundHit = false;
    isGrounded = ProbeGround(DetectionDistance(), lastGroundHit);
    if (isGrounded) {
        hasGroundHit = lastGroundHit.collider != nullptr;
        lastGroundedTime = now;
        RefillJumps();
    }
}

// Flattening and normalizing the camera axes keeps its pitch from slowing the player. Input
// shorter than about 0.03 gives no direction, and lengths below 1 are kept, so with a level camera
// half a stick push means half speed.
glm::vec3 PlayerMotor::WorldMoveDirection(glm::vec2 v) const {
    if (glm::dot(v, v) < 0.001f) return glm::vec3(0);
    glm::vec3 forward, right;
    if (Transform* cam = cameraTransform.Get()) {
        forward = NormalizedOrZero(Flat(cam->Forward()));
        right = NormalizedOrZero(Flat(cam->Right()));
    } else {
        forward = GetTransform().Forward();
        right = GetTransform().Right();
    }
    glm::vec3 dir = forward * v.y + right * v.x;
    if (glm::dot(dir, dir) > 1.0f) dir = NormalizedOrZero(dir);
    return dir;
}

void PlayerMotor::TurnToward(glm::vec3 d, float dt) {
    if (glm::dot(d, d) < 0.001f || !body || !config) return;
    Transform* root = body->RotateRoot();
    if (!root) return;
    glm::vec3 flat = Flat(d);
    if (glm::dot(flat, flat) < 0.001f) return;
    glm::quat target = Math::LookRotation(glm::normalize(flat), kUpAxis);
    glm::quat current = root->Rotation();
    if (Math::Angle(current, target) < 1e-3f) {
        root->SetRotation(target);
    } else {
        // Scaling by dt keeps the turn rate independent of the frame rate: a TurnSpeed of 600
        // allows a step of at most 12 in a tick of 0.02 seconds.
        root->SetRotation(Math::RotateTowards(current, target, std::max(0.0f, config->TurnSpeed) * dt));
    }
}

glm::vec3 PlayerMotor::FacingDirection() const {
    const Transform* t = &GetTransform();
    // TurnToward rotates this root and not the motor's own transform, so the climb ray has to take
    // its direction from here.
    if (body && body->RotateRoot()) t = body->RotateRoot();
    glm::vec3 f = Flat(t->Forward());
    if (glm::dot(f, f) <= 0.001f) return GetTransform().Forward();
    return glm::normalize(f);
}

// The ray starts ClimbRayHeight above the bottom of the controller's bounds, so a climb lasts
// until that height passes the wall's top edge. With 0.5, the feet are then still about 0.5 below
// the edge.
bool PlayerMotor::CheckClimbSurface(PhysicsHit& hit) {
    if (!config || !config->EnableClimb) return false;
    glm::vec3 origin;
    if (CharacterController* cc = controller.Get()) {
        Bounds b = cc->GetBounds();
        origin = {b.center.x, b.Min().y + std::max(0.0f, config->ClimbRayHeight), b.center.z};
    } else {
        origin = GetTransform().Position() + kUpAxis * std::max(0.0f, config->ClimbRayHeight);
    }
    std::vector<PhysicsHit> hits =
        Physics::RaycastAll(origin, FacingDirection(), std::max(0.01f, config->ClimbCheckDistance),
                            static_cast<uint32_t>(config->ClimbMask));
    for (const PhysicsHit& h : hits) {
        if (BelongsToPlayer(h.collider)) continue;
        hit = h;
        return true;
    }
    return false;
}

void PlayerMotor::AlignToGround(float maxDistance) {
    if (!controller || !config) return;
    PhysicsHit hit;
    if (!ProbeGround(maxDistance, hit) || !hit.collider) return;
    // Positive lifts the player and negative lowers it: ground at 2.0, a contact offset of 0.02
    // and feet at 2.5 give -0.48.
    float delta = hit.point.y + config->GroundContactOffset - FeetPoint().y;
    if (std::abs(delta) <= 0.0005f) return;
    GetTransform().SetPosition(GetTransform().Position() + kUpAxis * delta);
    // Pushes the new position to the physics world, so that the ground test callers run next
    // starts from there.
    Physics::SyncTransforms();
    hasGroundHit = true;
    lastGroundHit = hit;
}

void PlayerMotor::ResetRelocationState() {
    verticalVelocity = 0;
    horizontalVelocity = glm::vec3(0);
    lastMoveInput = glm::vec2(0);
    isGrounded = false;
    hasGroundHit = false;
    // Starts the grace period afresh, so the player is not taken for falling before the first
    // ground contact at the new place. gravitySuspended is left alone here, since only the
    // relocation methods switch it.
    lastGroundedTime = Now();
    ignoreGroundUntil = -1000;
    climbReenterBlockedUntil = -1000;
    lastGroundHit = PhysicsHit{};
    lastPosition = GetTransform().Position();
    RefillJumps();
    if (state == PlayerLocomotionState::Climbing) SetState(PlayerLocomotionState::Idle);
}

void PlayerMotor::ResetMovement() {
    ResetRelocationState();
    if (controller && controller->IsActiveAndEnabled()) UpdateGroundedBeforeMove();
}

void PlayerMotor::PrepareForRelocation() {
    // Stays set until ResumeGravityAfterRelocation, so ticks in between build up no fall speed.
    gravitySuspended = true;
    ResetRelocationState();
}

void PlayerMotor::PrepareRelocationReveal() {
    ResetRelocationState();
    UpdateGroundedBeforeMove();
    lastPosition = GetTransform().Position();
    StateByGround();
}

void PlayerMotor::CompleteRelocationAlignment(bool alignToGround) {
    ResetRelocationState();
    // Snapping comes before the ground update, which then tests from the final height. The reset
    // has to come first, as it would wipe the hit that the alignment stores.
    if (alignToGround && config) AlignToGround(config->GroundAlignDistance);
    UpdateGroundedBeforeMove();
    lastPosition = GetTransform().Position();
    StateByGround();
}

void PlayerMotor::ResumeGravityAfterRelocation() {
    gravitySuspended = false;
    lastPosition = GetTransform().Position();
    UpdateGroundedBeforeMove();
    StateByGround();
}

// Runs both halves at once, for a relocation that needs no interval with gravity off between
// landing and resuming.
void PlayerMotor::CompleteRelocation(bool alignToGround) {
    CompleteRelocationAlignment(alignToGround);
    ResumeGravityAfterRelocation();
}

}  // namespace clackrun
