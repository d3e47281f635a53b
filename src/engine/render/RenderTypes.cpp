/*
 * Adds the drawing types, from mesh and material data to components and one enum, to a given
 * registry under text names. It keeps no state of its own.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RibbonRenderer.h"
#include "engine/render/SpriteImage.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"

namespace clackrun {

// The strings are separate from the C++ class names, so renaming a class leaves the registered
// name as it was until its string is changed too. A new drawing type needs its own entry before it
// can be found by name.
void RegisterRenderTypes(TypeRegistry& types) {
    types.Add<MeshPart>("MeshPart");
    types.Add<MaterialValue>("MaterialValue");
    types.Add<Mesh>("Mesh");
    types.Add<Material>("Material");
    types.Add<Drawable>("Drawable");
    types.Add<MeshRenderer>("MeshRenderer");
    types.Add<MeshFilter>("MeshFilter");
    types.Add<Camera>("Camera");
    types.Add<Light>("Light");
    types.Add<RenderSettings>("RenderSettings");
    types.Add<RibbonRenderer>("RibbonRenderer");
    types.Add<LineRenderer>("LineRenderer");
    // Names are paired with values explicitly, so reordering SpriteShape does not change what
    // "Star" means; a new shape needs its own pair.
    types.AddEnum<SpriteShape>("SpriteShape", {{"Dot", SpriteShape::Dot},
                                               {"Star", SpriteShape::Star},
                                               {"Spark", SpriteShape::Spark},
                                               {"Heart", SpriteShape::Heart},
                                               {"Diamond", SpriteShape::Diamond},
                                               {"Chevron", SpriteShape::Chevron}});
    types.Add<SpriteImage>("SpriteImage");
    types.Add<SpriteRenderer>("SpriteRenderer");
    types.Add<WorldText>("WorldText");
    types.Add<BlobShadow>("BlobShadow");
}

}  // namespace clackrun
