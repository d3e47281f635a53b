#pragma once
// A small picture for world sprites, drawn from a description instead of an
// image file: a soft dot, a star, a spark, a heart or a diamond in one colour,
// white by default so a sprite's colour tints it. A chevron points along +x and
// stays clear of the picture's left and right edges, so it tiles along x. The texture is made on first
// use and lives as long as the asset (for the game, the process).
#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Asset.h"

namespace clackrun {

class Texture;

enum class SpriteShape { Dot, Star, Spark, Heart, Diamond, Chevron };

class SpriteImage final : public Asset {
public:
    static void Describe(Type<SpriteImage>& type);

    SpriteShape shape = SpriteShape::Dot;
    int resolution = 64;     // pixels a side, 8..512
    float softness = 0.15f;  // share of the radius over which the edge fades
    Color color = Color::White();

    const std::shared_ptr<Texture>& GetTexture();

private:
    std::shared_ptr<Texture> texture_;
};

}  // namespace clackrun
