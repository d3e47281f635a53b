/*
 * Parses a JSON text into a flat list of nodes that hold byte ranges of that text, and answers
 * lookups and edits from those ranges. Parse fills the list by recursive descent, with children
 * referred to by index, and Find walks a path through it for the getters. Set splices new text
 * between the untouched bytes and parses the result again, because the offsets behind an edit have
 * moved. Form and MemberIndent measure how the text is laid out, so that LayOut can write a new
 * value to match.
 */
#include "JsonText.h"

#include <fmt/format.h>

namespace clackrun::author {

std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += fmt::format("\\u{:04x}", static_cast<int>(c));
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

void JsonText::SkipSpace(size_t& at) const {
    while (at < text_.size() && (text_[at] == ' ' || text_[at] == '\n' || text_[at] == '\t' || text_[at] == '\r')) ++at;
}

// Expects at on the opening quote and leaves it just past the closing one. It appends to out, so
// callers pass an empty string.
bool JsonText::ParseString(size_t& at, std::string& out, std::string& error) const {
    if (at >= text_.size() || text_[at] != '"') {
        error = fmt::format("byte {}: expected a string", at);
        return false;
    }
    ++at;
    while (at < text_.size() && text_[at] != '"') {
        if (text_[at] == '\\') {
            if (++at >= text_.size()) break;
            char e = text_[at];
            out += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
            if (e == 'u') {
                out.pop_back();
                out += text_.substr(at - 1, 6);  // kept as written; keys never need it
                at += 4;
            }
        } else {
            out += text_[at];
        }
        ++at;
    }
    if (at >= text_.size()) {
        error = "unterminated string";
        return false;
    }
    ++at;
    return true;
}

// Returns the new node's index, or -1 with error set, and leaves at just past the value so that
// the caller can look for a comma or closing bracket. Scalars are delimited, not checked: a run of
// characters up to a comma, closing bracket or white space counts as one.
int JsonText::ParseValue(size_t& at, std::string& error) {
    SkipSpace(at);
    if (at >= text_.size()) {
        error = "unexpected end";
        return -1;
    }
    // The node is reached by index from here on: parsing a child can grow nodes_ and move its
    // elements, so a reference held across the recursion would dangle. Adding the parent before
    // its children puts the root at index 0, where Find starts.
    int index = static_cast<int>(nodes_.size());
    nodes_.push_back({});
    nodes_[index].begin = at;
    char c = text_[at];
    if (c == '{' || c == '[') {
        bool object = c == '{';
        nodes_[index].kind = object ? Node::Kind::Object : Node::Kind::Array;
        char close = object ? '}' : ']';
        ++at;
        SkipSpace(at);
        if (at < text_.size() && text_[at] == close) {
            nodes_[index].end = ++at;
            return index;
        }
        while (true) {
            SkipSpace(at);
            std::string key;
            size_t keyBegin = at;
            if (object) {
                if (!ParseString(at, key, error)) return -1;
                SkipSpace(at);
                if (at >= text_.size() || text_[at] != ':') {
                    error = fmt::format("byte {}: expected ':'", at);
                    return -1;
                }
                ++at;
            }
            int child = ParseValue(at, error);
            if (child < 0) return -1;
            if (object) {
                nodes_[index].members.emplace_back(key, child);
                nodes_[index].keyBegins.push_back(keyBegin);
            } else {
                nodes_[index].items.push_back(child);
            }
            SkipSpace(at);
            if (at < text_.size() && text_[at] == ',') {
                // Another member or item must follow a comma. In [1,] the next ParseValue starts
                // on the bracket, finds an empty scalar and fails.
                ++at;
                continue;
            }
            if (at < text_.size() && text_[at] == close) {
                nodes_[index].end = ++at;
                return index;
            }
            error = fmt::format("byte {}: expected ',' or '{}'", at, close);
            return -1;
        }
    }
    if (c == '"') {
        std::string ignored;
        if (!ParseString(at, ignored, error)) return -1;
    } else {
        while (at < text_.size() && text_[at] != ',' && text_[at] != '}' && text_[at] != ']' && text_[at] != ' ' &&
               text_[at] != '\n' && text_[at] != '\r' && text_[at] != '\t')
            ++at;
        if (at == nodes_[index].begin) {
            error = fmt::format("byte {}: expected a value", at);
            return -1;
        }
    }
    nodes_[index].end = at;
    return index;
}

bool JsonText::Parse(std::string text, std::string& error) {
    // The nodes are offsets into text_, so both are replaced together.
    text_ = std::move(text);
    nodes_.clear();
    size_t at = 0;
    if (ParseValue(at, error) < 0) return false;
    SkipSpace(at);
    if (at != text_.size()) {
        error = fmt::format("byte {}: text after the value", at);
        return false;
    }
    return true;
}

// An empty path gives the root. A key step on an array, an index step on an object and an index
// past the end find nothing, since a node fills only the lists of its own kind. Of repeated keys
// the last wins, because the loop does not stop at the first.
int JsonText::Find(const JsonPath& path) const {
    if (nodes_.empty()) return -1;
    int at = 0;
    for (const JsonStep& step : path) {
        const Node& n = nodes_[at];
        int next = -1;
        if (auto* key = std::get_if<std::string>(&step)) {
            for (auto& [k, child] : n.members)
                if (k == *key) next = child;
        } else {
            size_t i = std::get<size_t>(step);
            if (i < n.items.size()) next = n.items[i];
        }
        if (next < 0) return -1;
        at = next;
    }
    return at;
}

std::string JsonText::ValueText(const JsonPath& path) const {
    int n = Find(path);
    return n < 0 ? std::string() : text_.substr(nodes_[n].begin, nodes_[n].end - nodes_[n].begin);
}

std::vector<std::string> JsonText::Keys(const JsonPath& path) const {
    std::vector<std::string> keys;
    int n = Find(path);
    if (n >= 0)
        for (auto& [k, child] : nodes_[n].members) keys.push_back(k);
    return keys;
}

size_t JsonText::Size(const JsonPath& path) const {
    int n = Find(path);
    return n < 0 ? 0 : nodes_[n].items.size();
}

std::string JsonText::String(const JsonPath& path) const {
    std::string v = ValueText(path);
    if (v.size() < 2 || v.front() != '"') return {};
    std::string out, error;
    size_t at = 0;
    // ParseString reads from text_, so the value's text goes into a scratch JsonText; its nodes
    // are not needed.
    JsonText tmp;
    tmp.text_ = v;
    tmp.ParseString(at, out, error);
    return out;
}

bool JsonText::Set(const JsonPath& path, const std::string& key, const std::string& valueText) {
    int n = Find(path);
    if (n < 0 || nodes_[n].kind != Node::Kind::Object) return false;
    const Node& node = nodes_[n];
    std::string edited;
    for (auto& [k, child] : node.members) {
        if (k != key) continue;
        const Node& c = nodes_[child];
        // Each match starts again from the unedited text_, so of repeated keys the last is
        // replaced, the same one Find returns.
        edited = text_.substr(0, c.begin) + valueText + text_.substr(c.end);
    }
    // A replacement leaves at least the object's braces, so an empty string means the key was not
    // there.
    if (edited.empty()) {
        std::string member = Quote(key) + ": " + valueText;
        if (node.members.empty()) {
            edited = text_.substr(0, node.begin) + "{" + member + "}" + text_.substr(node.end);
        } else {
            size_t firstKey = node.keyBegins.front();
            // A line break between the opening brace and the first key marks an object written a
            // member a line.
            bool multiline = text_.find('\n', node.begin) < firstKey;
            size_t lastEnd = nodes_[node.members.back().second].end;
            std::string insert;
            if (multiline) {
                size_t lineStart = text_.rfind('\n', node.keyBegins.back());
                lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
                size_t indentEnd = text_.find_first_not_of(" \t", lineStart);
                // The white space before the last key is copied as it is, tabs included. The text
                // goes in right behind the last value, so the line break before the closing brace
                // stays in place.
                insert = ",\n" + text_.substr(lineStart, indentEnd - lineStart) + member;
            } else {
                // {"a": 1} given b and 2 becomes {"a": 1, "b": 2}.
                insert = ", " + member;
            }
            edited = text_.substr(0, lastEnd) + insert + text_.substr(lastEnd);
        }
    }
    std::string error;
    return Parse(std::move(edited), error);
}

JsonForm JsonText::Form() const {
    JsonForm form;
    // Commas between items on one line tell the form best: a program's dump
    // packs them ("[0.55,0.55]") though it spaces its keys' colons.
    size_t spaced[2] = {0, 0}, tight[2] = {0, 0}, smallest = 0;
    bool inString = false, lineStart = true;
    size_t lineIndent = 0;
    for (size_t i = 0; i < text_.size(); ++i) {
        char c = text_[i];
        if (lineStart) {
            if (c == ' ') {
                ++lineIndent;
                continue;
            }
            // Lines without indentation say nothing about the step, so the smallest indentation
            // above zero is taken for it.
            if (c != '\n' && lineIndent > 0 && (smallest == 0 || lineIndent < smallest)) smallest = lineIndent;
            lineStart = false;
        }
        if (inString) {
            if (c == '\\') {
                // Steps over the escaped character, so that \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '\n') {
            lineStart = true;
            lineIndent = 0;
        } else if ((c == ',' || c == ':') && i + 1 < text_.size()) {
            char next = text_[i + 1];
            int kind = c == ',' ? 0 : 1;
            if (next == ' ') {
                // A comma or colon at the end of a line counts for neither side.
                ++spaced[kind];
            } else if (next != '\n' && next != '\r') {
                ++tight[kind];
            }
        }
    }
    // Colons decide only when no comma was counted. A tie, such as a text with neither, counts as
    // spaced.
    int kind = spaced[0] + tight[0] > 0 ? 0 : 1;
    form.spaced = spaced[kind] >= tight[kind];
    if (smallest > 0) form.indent = smallest;
    return form;
}

size_t JsonText::MemberIndent(const JsonPath& path, const std::string& key) const {
    int n = Find(path);
    if (n < 0) return 0;
    const Node& node = nodes_[n];
    size_t at = node.begin;
    for (size_t i = 0; i < node.members.size(); ++i)
        if (node.members[i].first == key) at = node.keyBegins[i];
    // An object starts with its brace, so no key can begin at node.begin and that value still
    // means the key was not found. In a member-a-line object the last key's line then serves, the
    // one Set copies; otherwise it is the line the object starts on.
    if (at == node.begin && !node.keyBegins.empty() && text_.find('\n', node.begin) < node.keyBegins.front())
        at = node.keyBegins.back();
    size_t lineStart = text_.rfind('\n', at);
    lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
    size_t indentEnd = text_.find_first_not_of(' ', lineStart);
    return (indentEnd == std::string::npos ? text_.size() : indentEnd) - lineStart;
}

namespace {

// Written by hand because the library's compact dump puts no space after commas and colons, while
// form may ask for one.
std::string OneLine(const nlohmann::ordered_json& value, const JsonForm& form) {
    if (!value.is_structured()) return value.dump();
    const char* comma = form.spaced ? ", " : ",";
    std::string out = value.is_object() ? "{" : "[";
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        out += first ? "" : comma;
        if (value.is_object()) out += nlohmann::ordered_json(it.key()).dump() + (form.spaced ? ": " : ":");
        out += OneLine(*it, form);
        first = false;
    }
    return out + (value.is_object() ? "}" : "]");
}

}  // namespace

// The first line carries no indentation, as it continues the line that holds the key. At indent 4
// a line of 106 characters stays whole and one of 107 is split.
std::string LayOut(const nlohmann::ordered_json& value, size_t indent, const JsonForm& form) {
    std::string line = OneLine(value, form);
    if (line.size() + indent <= 110 || !value.is_structured() || value.empty()) return line;
    const std::string pad(indent + form.indent, ' ');
    std::string out = value.is_object() ? "{\n" : "[\n";
    size_t i = 0;
    for (auto it = value.begin(); it != value.end(); ++it, ++i) {
        out += pad;
        if (value.is_object()) out += nlohmann::ordered_json(it.key()).dump() + ": ";
        out += LayOut(*it, indent + form.indent, form);
        out += i + 1 < value.size() ? ",\n" : "\n";
    }
    return out + std::string(indent, ' ') + (value.is_object() ? "}" : "]");
}

}  // namespace clackrun::author
