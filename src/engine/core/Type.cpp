/*
 * Answers questions about described classes by walking from a class up its `base` links, and keeps
 * the registry that owns the registered descriptions. Lookups by name let the derived class win,
 * while field lists and validation run from the root class down. For a live object the closest
 * registered class is searched for when the object does not name its own. The helpers at the end
 * turn mangled type names into readable ones.
 */
#include "Type.h"

#include <cxxabi.h>

#include <cstdlib>

namespace clackrun {

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        // Descriptions are compared by address, not by name; a class counts as its own kind.
        if (t == &other) return true;
    }
    return false;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
    std::vector<const FieldInfo*> all;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // These pointers lead into each class's `fields` vector, so adding a field to a class
        // later can invalidate them.
        for (const FieldInfo& f : (*it)->fields) all.push_back(&f);
    }
    return all;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const FieldInfo& f : t->fields) {
            if (f.name == fieldName) return &f;
        }
    }
    // Former names are tried only after current names have failed on the whole chain. A field now
    // called "size" in a base class thus wins over a derived field that was once called "size".
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const FieldInfo& f : t->fields) {
            for (const std::string& old : f.formerNames)
                if (old == fieldName) return &f;
        }
    }
    return nullptr;
}

const ActionInfo* TypeInfo::FindAction(std::string_view actionName) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const ActionInfo& a : t->actions) {
            if (a.name == actionName) return &a;
        }
    }
    return nullptr;
}

void TypeInfo::Validate(const Object& object, ValidationReport& report) const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
    // The chain was collected from the derived class up, so going backwards runs the base hooks
    // first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if ((*it)->validate) (*it)->validate(object, report);
    }
}

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::Insert(std::unique_ptr<TypeInfo> info) {
    // The map keeps a plain pointer to the heap object, which stays in place when `types_` grows.
    auto [it, added] = byName_.emplace(info->name, info.get());
    if (!added) detail::ThrowTypeError(fmt::format("two classes are registered as '{}'", info->name));
    types_.push_back(std::move(info));
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> all;
    for (auto& t : types_) all.push_back(t.get());
    return all;
}

std::vector<const TypeInfo*> TypeRegistry::Derived(const TypeInfo& base) const {
    std::vector<const TypeInfo*> found;
    for (auto& t : types_) {
        if (t->IsA(base)) found.push_back(t.get());
    }
    return found;
}

const TypeInfo* TypeOfObject(const Object& object) {
    if (const TypeInfo* known = object.DescribedType()) return known;
    // The most derived registered class that the object is an instance of.
    const TypeInfo* best = nullptr;
    for (const TypeInfo* t : TypeRegistry::Global().All()) {
        if (t->category != TypeInfo::Category::Object || !t->isInstance(&object)) continue;
        // A Keycap matches both RecyclableObject and Keycap; the derived one replaces its base,
        // and the base cannot replace it back, so registration order does not matter along one
        // chain. With no match the result is null.
        if (!best || t->IsA(*best)) best = t;
    }
    return best;
}

namespace detail {

std::string FullTypeName(const char* mangled) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // __cxa_demangle allocates with malloc, so the caller frees the buffer; on failure it is null,
    // which free accepts.
    std::free(demangled);
    return name;
}

std::string ShortTypeName(const char* mangled) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    // 23 is the length of the erased text. It must go first, since the space inside it would look
    // like the start of a name to the search below.
    for (size_t at; (at = name.find("(anonymous namespace)::")) != std::string::npos;) name.erase(at, 23);
    // Drop namespaces, keep template arguments readable.
    std::string out;
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out.append(name, start, i - start);
            // Cuts the qualifier back to the last '<', ',' or space.
            // "std::vector<clackrun::Keycap>" first loses "std", then "vector<clackrun" shrinks to
            // "vector<", and the result is "vector<Keycap>".
            size_t j = out.find_last_of("<, ");
            out.erase(j == std::string::npos ? 0 : j + 1);
            start = i + 2;
            ++i;
        }
    }
    out.append(name, start, std::string::npos);
    return out;
}

void ThrowTypeError(const std::string& text) {
    throw std::logic_error(text);
}

}  // namespace detail
}  // namespace clackrun
