#pragma once
// A JSON file as its own text, for edits that keep everything else as written:
// the key order, the spacing and the line breaks. Values are found by a path of
// keys and indices; a member is replaced in place, or added after the last one
// in the object's own style (on its line, or on a new line at the same indent).
#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

namespace clackrun::author {

using JsonStep = std::variant<std::string, size_t>;
using JsonPath = std::vector<JsonStep>;

// How a file is written: the step of its indentation, and whether a comma or
// colon inside a line is followed by a space (a hand-written or scripted file)
// or not (one a program dumped).
struct JsonForm {
    size_t indent = 2;
    bool spaced = true;
};

class JsonText {
public:
    // False, with the place in error, when the text is not JSON.
    bool Parse(std::string text, std::string& error);
    const std::string& Text() const { return text_; }

    bool Has(const JsonPath& path) const { return Find(path) >= 0; }
    // The value's own text, or empty when there is none.
    std::string ValueText(const JsonPath& path) const;
    // The keys of an object, in order; empty for anything else.
    std::vector<std::string> Keys(const JsonPath& path) const;
    // Items of an array; 0 for anything else.
    size_t Size(const JsonPath& path) const;
    // A string value without its quotes; empty otherwise.
    std::string String(const JsonPath& path) const;

    // The form most of the text is written in.
    JsonForm Form() const;
    // The indentation of the line that holds a member's key; for a member not
    // there yet, of the line it would be added on.
    size_t MemberIndent(const JsonPath& path, const std::string& key) const;

    // Sets a member of the object at path to valueText (JSON). False when path is not an object.
    bool Set(const JsonPath& path, const std::string& key, const std::string& valueText);

private:
    struct Node {
        enum class Kind { Object, Array, Scalar } kind = Kind::Scalar;
        size_t begin = 0, end = 0;  // the value's text
        std::vector<std::pair<std::string, int>> members;
        std::vector<size_t> keyBegins;
        std::vector<int> items;
    };
    int Find(const JsonPath& path) const;
    int ParseValue(size_t& at, std::string& error);
    void SkipSpace(size_t& at) const;
    bool ParseString(size_t& at, std::string& out, std::string& error) const;

    std::string text_;
    std::vector<Node> nodes_;
};

// A value in a file's form: on one line when that fits in 110 columns from
// the indentation of the line it starts on, else an item or member a line,
// each laid out the same way one step further in.
std::string LayOut(const nlohmann::ordered_json& value, size_t indent, const JsonForm& form);

// A JSON text of a string.
std::string Quote(const std::string& text);

}  // namespace clackrun::author
