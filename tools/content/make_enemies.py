#!/usr/bin/env python3
"""Writes the stage enemies: two figures, their templates and the enemy configs.

The figures share the jointed body the animation clips pose (Hips, Torso, Head, arms, legs) and wear hazard colours,
so that they read as danger from the far end of a stage: the Crusher is a broad red bruiser with orange fists and
horns, the Stinger a tall, thin orange figure with black stripes, a spiked crest and blade arms.

The default config runs like a level 27 player; the early stages' enemies are slower, so a new player can outrun
them. Run from the project root; the files are rewritten in place.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")
INK = "#1E1E28"
GLOW = "#FFE14D"


def part(name, parent, position, size, offset, color, rotation=None):
    out = {"name": name, "parent": parent, "position": position, "size": size, "offset": offset, "color": color}
    if rotation:
        out["rotation"] = rotation
    return out


def crusher():
    red, dark, orange = "#D7263D", "#5A1420", "#FF7A1A"
    return [
        part("Hips", "", [0, 0.75, 0], [0.42, 0.2, 0.28], [0, 0, 0], dark),
        part("Torso", "Hips", [0, 0.08, 0], [0.58, 0.44, 0.34], [0, 0.22, 0], red),
        part("Belly", "Torso", [0, 0.14, 0.172], [0.4, 0.22, 0.01], [0, 0, 0], orange),
        part("Stripe1", "Torso", [-0.12, 0.14, 0.178], [0.06, 0.22, 0.01], [0, 0, 0], INK, [0, 0, 30]),
        part("Stripe2", "Torso", [0.06, 0.14, 0.178], [0.06, 0.22, 0.01], [0, 0, 0], INK, [0, 0, 30]),
        part("ShoulderL", "Torso", [-0.33, 0.4, 0], [0.2, 0.14, 0.3], [0, 0, 0], dark),
        part("ShoulderR", "Torso", [0.33, 0.4, 0], [0.2, 0.14, 0.3], [0, 0, 0], dark),
        part("Head", "Torso", [0, 0.44, 0.04], [0.3, 0.24, 0.26], [0, 0.12, 0], red),
        part("Brow", "Head", [0, 0.17, 0.135], [0.3, 0.05, 0.03], [0, 0, 0], INK),
        part("EyeL", "Head", [-0.07, 0.125, 0.133], [0.07, 0.04, 0.01], [0, 0, 0], GLOW),
        part("EyeR", "Head", [0.07, 0.125, 0.133], [0.07, 0.04, 0.01], [0, 0, 0], GLOW),
        part("Jaw", "Head", [0, 0.045, 0.135], [0.2, 0.04, 0.01], [0, 0, 0], INK),
        part("HornL", "Head", [-0.13, 0.24, 0], [0.06, 0.16, 0.06], [0, 0.08, 0], orange, [0, 0, 30]),
        part("HornR", "Head", [0.13, 0.24, 0], [0.06, 0.16, 0.06], [0, 0.08, 0], orange, [0, 0, -30]),
        part("ArmL", "Torso", [-0.36, 0.36, 0], [0.16, 0.3, 0.16], [0, -0.15, 0], red),
        part("ForearmL", "ArmL", [0, -0.3, 0], [0.15, 0.24, 0.15], [0, -0.12, 0], dark),
        part("FistL", "ForearmL", [0, -0.27, 0], [0.24, 0.22, 0.24], [0, -0.06, 0], orange),
        part("ArmR", "Torso", [0.36, 0.36, 0], [0.16, 0.3, 0.16], [0, -0.15, 0], red),
        part("ForearmR", "ArmR", [0, -0.3, 0], [0.15, 0.24, 0.15], [0, -0.12, 0], dark),
        part("FistR", "ForearmR", [0, -0.27, 0], [0.24, 0.22, 0.24], [0, -0.06, 0], orange),
        part("LegL", "Hips", [-0.13, -0.06, 0], [0.18, 0.34, 0.2], [0, -0.17, 0], dark),
        part("ShinL", "LegL", [0, -0.34, 0], [0.2, 0.34, 0.24], [0, -0.17, 0.02], red),
        part("LegR", "Hips", [0.13, -0.06, 0], [0.18, 0.34, 0.2], [0, -0.17, 0], dark),
        part("ShinR", "LegR", [0, -0.34, 0], [0.2, 0.34, 0.24], [0, -0.17, 0.02], red),
    ]


def stinger():
    orange, black, yellow = "#FF8A1F", "#24191A", "#FFD23F"
    crest = [part(f"Spike{i}", "Head", [0, 0.25 - 0.03 * abs(i - 2), 0.08 - 0.07 * i], [0.05, 0.16, 0.05],
                  [0, 0.08, 0], black, [-20 - 12 * i, 0, 0]) for i in range(5)]
    return [
        part("Hips", "", [0, 0.75, 0], [0.26, 0.14, 0.18], [0, 0, 0], black),
        part("Torso", "Hips", [0, 0.07, 0], [0.36, 0.42, 0.22], [0, 0.2, 0], orange),
        part("Band1", "Torso", [0, 0.1, 0], [0.37, 0.06, 0.23], [0, 0, 0], black),
        part("Band2", "Torso", [0, 0.24, 0], [0.37, 0.06, 0.23], [0, 0, 0], black),
        part("Head", "Torso", [0, 0.4, 0], [0.22, 0.26, 0.22], [0, 0.13, 0], orange),
        part("Visor", "Head", [0, 0.15, 0.112], [0.2, 0.07, 0.01], [0, 0, 0], black),
        part("EyeL", "Head", [-0.05, 0.15, 0.118], [0.05, 0.035, 0.01], [0, 0, 0], yellow),
        part("EyeR", "Head", [0.05, 0.15, 0.118], [0.05, 0.035, 0.01], [0, 0, 0], yellow),
    ] + crest + [
        part("ArmL", "Torso", [-0.2, 0.36, 0], [0.09, 0.32, 0.09], [0, -0.16, 0], black),
        part("ForearmL", "ArmL", [0, -0.32, 0], [0.08, 0.3, 0.08], [0, -0.15, 0], orange),
        part("BladeL", "ForearmL", [-0.05, -0.2, 0.02], [0.02, 0.42, 0.1], [0, -0.1, 0], "#E8EEF2"),
        part("ArmR", "Torso", [0.2, 0.36, 0], [0.09, 0.32, 0.09], [0, -0.16, 0], black),
        part("ForearmR", "ArmR", [0, -0.32, 0], [0.08, 0.3, 0.08], [0, -0.15, 0], orange),
        part("BladeR", "ForearmR", [0.05, -0.2, 0.02], [0.02, 0.42, 0.1], [0, -0.1, 0], "#E8EEF2"),
        part("LegL", "Hips", [-0.08, -0.05, 0], [0.1, 0.36, 0.12], [0, -0.18, 0], black),
        part("ShinL", "LegL", [0, -0.36, 0], [0.09, 0.36, 0.12], [0, -0.18, 0.01], orange),
        part("LegR", "Hips", [0.08, -0.05, 0], [0.1, 0.36, 0.12], [0, -0.18, 0], black),
        part("ShinR", "LegR", [0, -0.36, 0], [0.09, 0.36, 0.12], [0, -0.18, 0.01], orange),
        part("Tail", "Hips", [0, 0.02, -0.1], [0.06, 0.06, 0.34], [0, 0, -0.17], black, [-25, 0, 0]),
        part("Sting", "Hips", [0, 0.16, -0.4], [0.08, 0.08, 0.12], [0, 0, 0], yellow, [-45, 0, 0]),
    ]


# stem, figure parts, figure height, scale of the figure under the enemy's root
ENEMIES = [("EnemyCrusher", crusher(), 1.55, 1.25), ("EnemyStinger", stinger(), 1.7, 1.4)]


def run_speed(level):
    """The player's run speed at a level, as the speed levels give it."""
    with open(os.path.join(ROOT, "Data", "SpeedConfig.json")) as f:
        speed = json.load(f)
    with open(os.path.join(ROOT, "Data", "PlayerMovementConfig.json")) as f:
        json.load(f)  # holds no run speed of its own: the motor runs at the level's speed
    start = max(1, speed.get("startLevel", 1))
    return speed["baseMoveSpeed"] + speed["moveSpeedPerLevel"] * max(0, level - start)


def template(stem, scale):
    return {
        "name": stem,
        "components": [
            {"type": "NavMeshAgent"},
            {"type": "EnemyBrain"},
            {"type": "EnemyTargetScanner"},
            {"type": "EnemyNavMotor", "agent": ".:NavMeshAgent"},
            {"type": "EnemyAnimationDriver", "animator": "Figure:Animator"},
            {"type": "EnemyActor", "config": "EnemyConfig", "brain": ".:EnemyBrain", "motor": ".:EnemyNavMotor",
             "targetScanner": ".:EnemyTargetScanner", "animationDriver": ".:EnemyAnimationDriver"},
        ],
        "children": [
            {"name": "Figure", "scale": [scale, scale, scale], "components": [
                {"type": "Animator", "controller": "EnemyController"}, {"type": "FigureModel", "figure": stem}]},
            # The body hit: whoever touches the enemy's front and sides is swung at.
            {"name": "HitBox", "components": [
                {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.8, 0.25], "size": [1.0, 1.6, 1.2]},
                {"type": "DamageTrigger", "enemyActor": ".:EnemyActor"}]},
        ],
    }


def main():
    for stem, parts, height, scale in ENEMIES:
        write(os.path.join(ROOT, "models", "figures", f"{stem}.json"),
              {"type": "FigureDescription", "height": round(height * scale, 2), "parts": parts})
        write(os.path.join(ROOT, "templates", "enemies", f"{stem}.json"), template(stem, scale))
    default = round(run_speed(27), 3)
    write(os.path.join(ROOT, "Data", "Enemies", "EnemyConfig.json"), {"type": "EnemyConfig", "MoveSpeed": default})
    # Early stages: slower than a new player (level 1), then like a player of level 13.
    for name, level, extra in [("EnemyConfigStage1", None, 0.85), ("EnemyConfigStage2", 13, 1.0)]:
        speed = round(run_speed(1) * extra, 3) if level is None else round(run_speed(level), 3)
        write(os.path.join(ROOT, "Data", "Enemies", f"{name}.json"),
              {"type": "EnemyConfig", "inherit": "EnemyConfig", "MoveSpeed": speed,
               "AnimationReferenceSpeed": max(speed, 1.0)})


def world_03():
    """The night desk's late guards run like a player of level 60: only a faster runner gets away."""
    speed = round(run_speed(60), 3)
    write(os.path.join(ROOT, "Data", "Enemies", "EnemyConfigWorld03.json"),
          {"type": "EnemyConfig", "inherit": "EnemyConfig", "MoveSpeed": speed, "AnimationReferenceSpeed": speed})


def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
    world_03()
