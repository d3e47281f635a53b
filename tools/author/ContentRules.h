#pragma once
// The rules that shipped content must keep beyond loading: those the game
// would otherwise break on quietly (an amount it cannot read, a service placed
// twice, a free item that costs Wins, a catalog of the wrong size). Each breach
// names the file and the object or entry.
#include <string>
#include <vector>

namespace clackrun {
class Content;
}

namespace clackrun::author {

struct Breach {
    std::string file;
    std::string where;
    std::string text;
    // A shipped amount not reached yet (a world still to make), as opposed to a
    // rule the content breaks.
    bool shortfall = false;
    std::string Line() const { return file + ": " + where + ": " + text; }
};

// Loads every scene, template and asset of the content and tests the rules.
std::vector<Breach> CheckContentRules(Content& content);

// One amount as content writes it: plain digits, or "mantissa|exponent".
bool IsAmountText(const std::string& text);

}  // namespace clackrun::author
