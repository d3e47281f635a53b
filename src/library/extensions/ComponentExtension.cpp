#include "ComponentExtension.h"

namespace clackrun {

int SceneObjectExtension::LayerOfMask(uint32_t mask) {
    // Truncated through single precision, as the layer setter takes it.
    return static_cast<int>(static_cast<float>(std::log2(static_cast<double>(mask))));
}

void SceneObjectExtension::SetLayerRecursively(SceneObject& obj, uint32_t newLayer) {
    if (newLayer == 0) return;
    int layer = LayerOfMask(newLayer);
    obj.ForEachInTree([layer](SceneObject& each) { each.SetLayer(layer); });
}

}  // namespace clackrun
