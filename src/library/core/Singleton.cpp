#include "Singleton.h"

namespace clackrun {

void DontDestroyTag::OnCreate() {
    // Only a root can be kept; a tag on a child keeps the whole tree it is in.
    SceneObject* root = &Owner();
    while (root->Parent()) root = root->Parent();
    Runtime::Current().KeepAcrossLoads(*root);
}

}  // namespace clackrun
