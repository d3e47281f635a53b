/*
 * Wraps a pugixml tree so that callers see only opaque node pointers and strings. A load fills the
 * tree and Root finds its top element. From there handles walk and edit the nodes in place, and a
 * save writes out whatever the tree then holds. Path lookups share one route: Split cuts the path
 * into names and Collect descends one level for each name. Handles point into the tree, so loading
 * again leaves every handle taken earlier dangling.
 */
#include "XmlDocument.h"

#include <pugixml.hpp>

#include <fmt/format.h>

#include <sstream>

namespace clackrun {

namespace {

pugi::xml_node Node(void* p) {
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(p));
}

// Empty segments are dropped, so "/manifest/application" and "manifest//application/" both give
// two names. The parts are views into path and must not outlive its text.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        // After the last part slash equals the size, so start becomes size + 1 and the loop ends:
        // "a/b" gives "a" from 0, "b" from 2, then stops at 4.
        start = slash + 1;
    }
    return parts;
}

// Depth-first search that tries every matching branch, not just the first, so matches come out in
// document order. With no names left the node itself is the match, which is why Select with an
// empty path returns the element it was called on.
void Collect(pugi::xml_node at, const std::vector<std::string_view>& parts, size_t index,
             std::vector<pugi::xml_node>& out) {
    if (index == parts.size()) {
        out.push_back(at);
        return;
    }
    for (pugi::xml_node child : at.children()) {
        if (child.type() == pugi::node_element && parts[index] == child.name()) Collect(child, parts, index + 1, out);
    }
}

}  // namespace

std::string XmlElement::Name() const {
    return node_ ? Node(node_).name() : "";
}

std::string XmlElement::Attribute(std::string_view name) const {
    if (!node_) return {};
    return Node(node_).attribute(std::string(name).c_str()).value();
}

bool XmlElement::HasAttribute(std::string_view name) const {
    return node_ && Node(node_).attribute(std::string(name).c_str());
}

// The views are copied to std::string because pugixml takes null-terminated text, which a
// string_view does not promise.
void XmlElement::SetAttribute(std::string_view name, std::string_view value) {
    if (!node_) return;
    pugi::xml_node n = Node(node_);
    std::string key(name);
    pugi::xml_attribute a = n.attribute(key.c_str());
    if (!a) a = n.append_attribute(key.c_str());
    a.set_value(std::string(value).c_str());
}

std::vector<XmlElement> XmlElement::Children(std::string_view name) const {
    std::vector<XmlElement> out;
    if (!node_) return out;
    for (pugi::xml_node child : Node(node_).children()) {
        // Text and other non-element nodes are children in pugixml too, so they are filtered out
        // here.
        if (child.type() != pugi::node_element) continue;
        if (name.empty() || name == child.name()) out.push_back(XmlElement(child.internal_object()));
    }
    return out;
}

XmlElement XmlElement::Child(std::string_view name) const {
    auto all = Children(name);
    return all.empty() ? XmlElement() : all.front();
}

// The new element goes after all existing children. If pugixml cannot add it, the returned handle
// is null.
XmlElement XmlElement::AppendChild(std::string_view name) {
    if (!node_) return {};
    return XmlElement(Node(node_).append_child(std::string(name).c_str()).internal_object());
}

std::vector<XmlElement> XmlElement::Select(std::string_view path) const {
    std::vector<XmlElement> out;
    if (!node_) return out;
    std::vector<pugi::xml_node> found;
    Collect(Node(node_), Split(path), 0, found);
    for (pugi::xml_node n : found) out.push_back(XmlElement(n.internal_object()));
    return out;
}

// Held through a pointer, so moving an XmlDocument leaves the pugixml document at its address and
// handles stay valid. The moved-from object has no Impl and can only be destroyed or assigned to.
struct XmlDocument::Impl {
    pugi::xml_document doc;
};

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
// Defaulted here, not in the header, because unique_ptr needs the complete Impl to delete it.
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

bool XmlDocument::LoadFile(const std::string& path, std::string& error) {
    // parse_declaration keeps the <?xml ...?> line as a node, so a save writes back the one that
    // was read.
    pugi::xml_parse_result r = impl_->doc.load_file(path.c_str(), pugi::parse_default | pugi::parse_declaration);
    if (!r) {
        error = r.status == pugi::status_file_not_found
                    ? fmt::format("{}: cannot be read", path)
                    : fmt::format("{}: byte {}: {}", path, r.offset, r.description());
        // pugixml can keep the part parsed before the error; the reset makes Root null after a
        // failed parse.
        impl_->doc.reset();
        return false;
    }
    if (!Root()) {
        error = fmt::format("{}: no root element", path);
        return false;
    }
    return true;
}

bool XmlDocument::LoadText(std::string_view text, std::string& error) {
    pugi::xml_parse_result r =
        impl_->doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_declaration);
    if (!r) {
        error = fmt::format("byte {}: {}", r.offset, r.description());
        impl_->doc.reset();
        return false;
    }
    if (!Root()) {
        error = "no root element";
        return false;
    }
    return true;
}

bool XmlDocument::SaveFile(const std::string& path, std::string& error) const {
    // format_default does not include the byte-order mark flag. Text uses the same settings, so
    // both give the same output.
    if (!impl_->doc.save_file(path.c_str(), "    ", pugi::format_default, pugi::encoding_utf8)) {
        error = fmt::format("{}: cannot be written", path);
        return false;
    }
    return true;
}

std::string XmlDocument::Text() const {
    std::ostringstream out;
    impl_->doc.save(out, "    ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

XmlElement XmlDocument::Root() const {
    pugi::xml_node root = impl_->doc.document_element();
    return root ? XmlElement(root.internal_object()) : XmlElement();
}

// Collect looks only at children, so the root is checked against the first name here and the
// search starts at index 1. For "/manifest/application" the root must be manifest, then its
// application children are collected and the first is returned. "/manifest" alone gives the root
// itself.
XmlElement XmlDocument::SelectSingle(std::string_view path) const {
    auto parts = Split(path);
    if (parts.empty()) return {};
    XmlElement root = Root();
    if (!root || root.Name() != parts.front()) return {};
    std::vector<pugi::xml_node> found;
    Collect(Node(root.node_), parts, 1, found);
    return found.empty() ? XmlElement() : XmlElement(found.front().internal_object());
}

std::string XmlDocument::NamespaceOf(std::string_view prefix) const {
    return Root().Attribute("xmlns:" + std::string(prefix));
}

void XmlDocument::DeclareNamespace(std::string_view prefix, std::string_view uri) {
    XmlElement root = Root();
    std::string key = "xmlns:" + std::string(prefix);
    // An existing binding stays even when its uri differs. Without a root both calls fall through
    // harmlessly.
    if (!root.HasAttribute(key)) root.SetAttribute(key, uri);
}

}  // namespace clackrun
