/*
 * Registers the two flags shared by element animations, which derived types inherit through their
 * Base call.
 */
#include "BaseGraphicAnim.h"

namespace clackrun {

void BaseGraphicAnim::Describe(Type<BaseGraphicAnim>& type) {
    type.Base<Component>()
        .Field("ControlByGUIAnim", &BaseGraphicAnim::ControlByGUIAnim)
        .Field("mustWait", &BaseGraphicAnim::mustWait);
}

}  // namespace clackrun
