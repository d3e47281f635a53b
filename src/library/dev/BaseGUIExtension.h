#pragma once
// Lists the screens the game can open, for tools.
#include <string>
#include <vector>

namespace clackrun {

class BaseGUIExtension {
public:
    // The names of every registered screen class that can be made, in
    // registration order; the screen base itself is not one.
    static std::vector<std::string> AllImplements();
};

}  // namespace clackrun
