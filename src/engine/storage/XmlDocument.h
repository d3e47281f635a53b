#pragma once
// An XML file held in memory, for build-time edits of platform files. Elements
// are light handles into the document: they stay valid while the document
// lives and the element is not removed; a default one is null and every call on
// it is harmless (reads give empty, writes do nothing). Namespaces are by
// prefix: the document resolves a prefix from the xmlns declarations on its root.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace clackrun {

class XmlElement {
public:
    XmlElement() = default;

    explicit operator bool() const { return node_ != nullptr; }
    std::string Name() const;
    // Empty when absent.
    std::string Attribute(std::string_view name) const;
    bool HasAttribute(std::string_view name) const;
    // Adds the attribute, or replaces the value of one with that name.
    void SetAttribute(std::string_view name, std::string_view value);
    // Element children, all or of one name, in document order.
    std::vector<XmlElement> Children(std::string_view name = {}) const;
    XmlElement Child(std::string_view name) const;
    XmlElement AppendChild(std::string_view name);
    // Elements under this one by a path of names, "intent-filter/action".
    std::vector<XmlElement> Select(std::string_view path) const;

    friend bool operator==(const XmlElement&, const XmlElement&) = default;

private:
    friend class XmlDocument;
    explicit XmlElement(void* node) : node_(node) {}
    void* node_ = nullptr;
};

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    // False, with one line in error naming the file and place, when it cannot be read or parsed.
    bool LoadFile(const std::string& path, std::string& error);
    bool LoadText(std::string_view text, std::string& error);
    // UTF-8 without byte-order mark, indented by four spaces.
    bool SaveFile(const std::string& path, std::string& error) const;
    std::string Text() const;

    XmlElement Root() const;
    // An element by an absolute path of names, "/manifest/application"; null when absent.
    XmlElement SelectSingle(std::string_view path) const;
    // The namespace a prefix is bound to on the root, or empty.
    std::string NamespaceOf(std::string_view prefix) const;
    // Binds the prefix on the root unless it is bound already.
    void DeclareNamespace(std::string_view prefix, std::string_view uri);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace clackrun
