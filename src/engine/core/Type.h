#pragma once
// Type descriptions. Each class lists its fields, base and designer's named
// actions once, in a static Describe(Type<T>&); that one list drives loading,
// copying, saving, the authoring tool and the playtest dumps.
//
//     void Keycap::Describe(Type<Keycap>& type) {
//         type.Base<RecyclableObject>().Field("pressHeight", &Keycap::pressHeight);
//     }
//
// Field types are described by ValueType singletons made on first use. How a
// value is read from or written to text lives in the content code, which works
// only through the virtual accessors here, so no JSON reaches a header.
#include <fmt/format.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "Math.h"
#include "Object.h"

namespace clackrun {

class TypeInfo;
class TypeRegistry;
class DesignerEvent;
template <class T>
class Type;

enum class ValueKind : uint8_t {
    Bool,
    Int32,
    Int64,
    Float,
    Double,
    String,
    Vec2,
    Vec3,
    Vec4,
    Quat,
    Color,
    Enum,
    Ref,
    List,
    Record,
    Event,
};

// What one C++ field type is. The concrete kinds below add their accessors.
class ValueType {
public:
    ValueType(ValueKind kind, std::string name) : kind_(kind), name_(std::move(name)) {}
    virtual ~ValueType() = default;
    ValueKind Kind() const { return kind_; }
    // For messages: "float", "List<StageDefinition>", "Ref<Transform>".
    const std::string& Name() const { return name_; }

private:
    ValueKind kind_;
    std::string name_;
};

class EnumValueType : public ValueType {
public:
    using ValueType::ValueType;
    virtual int64_t Get(const void* field) const = 0;
    virtual void Set(void* field, int64_t value) const = 0;
    // Names in declaration order; empty until the enum is registered.
    virtual std::span<const std::pair<std::string, int64_t>> Names() const = 0;
};

class RefValueType : public ValueType {
public:
    using ValueType::ValueType;
    virtual Object* Get(const void* field) const = 0;
    // False, leaving the field alone, when the object is not of the target type.
    virtual bool Set(void* field, Object* target) const = 0;
    virtual bool Accepts(Object* target) const = 0;
    // The registered target type, or null for an interface.
    virtual const TypeInfo* Target() const = 0;
};

class ListValueType : public ValueType {
public:
    using ValueType::ValueType;
    virtual const ValueType& Element() const = 0;
    virtual size_t Size(const void* list) const = 0;
    virtual void Resize(void* list, size_t size) const = 0;
    virtual void* At(void* list, size_t index) const = 0;
    const void* At(const void* list, size_t index) const { return At(const_cast<void*>(list), index); }
};

class RecordValueType : public ValueType {
public:
    using ValueType::ValueType;
    virtual const TypeInfo& Info() const = 0;
};

// Where a field lives inside its declaring class.
class FieldAccess {
public:
    virtual ~FieldAccess() = default;
    virtual void* Address(void* self) const = 0;
};

struct FieldInfo {
    std::string name;
    const ValueType* type = nullptr;
    const TypeInfo* owner = nullptr;  // the class that declared it
    std::unique_ptr<FieldAccess> access;
    // A value worked out at run time: dumped, but never written back to content.
    bool runtime = false;
    // Names older content used for this field; read as this one, never written.
    std::vector<std::string> formerNames;

    // The field inside an instance of its declaring class (or a record).
    void* In(void* self) const { return access->Address(self); }
    const void* In(const void* self) const { return access->Address(const_cast<void*>(self)); }
};

// The argument a designer's event passes to a named action, if any.
using ActionArgument = std::variant<std::monostate, bool, int64_t, double, std::string>;

struct ActionInfo {
    std::string name;
    std::function<void(Object&, const ActionArgument&)> run;
    bool takesArgument = false;
};

// A value a designer reads but does not set (worked out from the fields), as text.
struct ReadOutInfo {
    std::string name;
    std::function<std::string(const Object&)> read;
};

// Problems found by a class's validation hook. The caller says where.
class ValidationReport {
public:
    void Error(std::string text) { errors.push_back(std::move(text)); }
    void Warning(std::string text) { warnings.push_back(std::move(text)); }
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

// A class of objects or records: its name, base, fields, actions and hooks.
class TypeInfo {
public:
    enum class Category : uint8_t { Record, Object };

    std::string name;
    Category category = Category::Record;
    const TypeInfo* base = nullptr;
    std::vector<FieldInfo> fields;  // own fields only; see AllFields
    std::vector<ActionInfo> actions;
    std::vector<ReadOutInfo> readOuts;  // own ones only
    // Set for concrete Object classes.
    Object* (*create)() = nullptr;
    // The object as a pointer to this class, for field access.
    void* (*self)(Object*) = nullptr;
    bool (*isInstance)(const Object*) = nullptr;
    std::function<void(const Object&, ValidationReport&)> validate;
    // Scene-level traits filled in by the scene layer (hook mask, priority).
    uint32_t hooks = 0;
    int priority = 0;
    // A record written as a list of its field values in order rather than an
    // object of names: for long lists of small records (a baked grid's cells).
    bool compact = false;

    bool IsA(const TypeInfo& other) const;
    // Base fields first, then this class's.
    std::vector<const FieldInfo*> AllFields() const;
    const FieldInfo* FindField(std::string_view fieldName) const;
    const ActionInfo* FindAction(std::string_view actionName) const;
    // Every validation hook up the chain.
    void Validate(const Object& object, ValidationReport& report) const;
};

template <class T>
struct TypeSlot {
    static inline TypeInfo* info = nullptr;
};

template <class E>
struct EnumSlot {
    static inline std::vector<std::pair<std::string, int64_t>> names;
    static inline std::string name;
};

namespace detail {
// The demangled name with its namespaces, and without them.
std::string FullTypeName(const char* mangled);
std::string ShortTypeName(const char* mangled);
[[noreturn]] void ThrowTypeError(const std::string& text);

template <class C, class M>
class MemberAccess final : public FieldAccess {
public:
    explicit MemberAccess(M C::*member) : member_(member) {}
    void* Address(void* self) const override { return &(static_cast<C*>(self)->*member_); }

private:
    M C::*member_;
};

template <class T>
concept Described = requires(Type<T>& t) {
    T::Describe(t);
};
}  // namespace detail

template <class T>
const ValueType* ValueTypeOf();

// The fallback for classes with no scene traits; the scene layer overloads it.
inline void FillTypeTraits(TypeInfo&, const void*) {}

// The builder handed to Describe.
template <class T>
class Type {
public:
    explicit Type(TypeInfo& info) : info_(info) {}

    template <class B>
    Type& Base() {
        static_assert(std::is_base_of_v<B, T>);
        if (!TypeSlot<B>::info) detail::ThrowTypeError(fmt::format("{}: base class not registered yet", info_.name));
        info_.base = TypeSlot<B>::info;
        return *this;
    }

    template <class C, class M>
    Type& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>, "the field must be a member of the class");
        FieldInfo field;
        field.name = std::move(name);
        field.type = ValueTypeOf<M>();
        field.owner = &info_;
        if constexpr (std::is_same_v<C, T>) {
            field.access = std::make_unique<detail::MemberAccess<C, M>>(member);
        } else {
            // A member of a base class listed here: reach it through T.
            M T::*derived = member;
            field.access = std::make_unique<detail::MemberAccess<T, M>>(derived);
        }
        info_.fields.push_back(std::move(field));
        return *this;
    }

    // Lets content written under an older name of the last field still load.
    Type& FormerName(std::string oldName) {
        info_.fields.back().formerNames.push_back(std::move(oldName));
        return *this;
    }

    // A field a tool computes and shows; the authoring tool never writes it to a file.
    template <class C, class M>
    Type& RuntimeField(std::string name, M C::*member) {
        Field(std::move(name), member);
        info_.fields.back().runtime = true;
        return *this;
    }

    // A designer's named action: a method with no argument, or with one bool,
    // integer, float or string argument that a designer's event can pass.
    template <class C, class... A>
    Type& Action(std::string name, void (C::*method)(A...)) {
        static_assert(sizeof...(A) <= 1);
        ActionInfo action;
        action.name = std::move(name);
        action.takesArgument = sizeof...(A) == 1;
        action.run = [method](Object& object, const ActionArgument& arg) {
            C& self = static_cast<C&>(static_cast<T&>(object));
            if constexpr (sizeof...(A) == 0) {
                (self.*method)();
            } else {
                (self.*method)(ConvertArgument<std::decay_t<A>...>(arg));
            }
        };
        info_.actions.push_back(std::move(action));
        return *this;
    }

    // A read-only value the authoring tool prints: a const method returning a
    // bool, a number or a string.
    template <class C, class R>
    Type& ReadOut(std::string name, R (C::*method)() const) {
        ReadOutInfo info;
        info.name = std::move(name);
        info.read = [method](const Object& object) -> std::string {
            R value = (static_cast<const C&>(static_cast<const T&>(object)).*method)();
            if constexpr (std::is_same_v<R, bool>) {
                return value ? "true" : "false";
            } else if constexpr (std::is_arithmetic_v<R>) {
                return fmt::format("{}", value);
            } else {
                return std::string(value);
            }
        };
        info_.readOuts.push_back(std::move(info));
        return *this;
    }

    // Called by the authoring tool's check and when content loads.
    template <class C>
    Type& Validate(void (C::*method)(ValidationReport&) const) {
        info_.validate = [method](const Object& object, ValidationReport& report) {
            (static_cast<const C&>(static_cast<const T&>(object)).*method)(report);
        };
        return *this;
    }

    // Written as [value, ...] in field order; read from that or from an object.
    Type& Compact() {
        info_.compact = true;
        return *this;
    }

    // Classes with a lower priority run their hooks first within a pass.
    Type& Priority(int priority) {
        info_.priority = priority;
        return *this;
    }

    TypeInfo& Info() { return info_; }

private:
    template <class A>
    static A ConvertArgument(const ActionArgument& arg) {
        if constexpr (std::is_same_v<A, bool>) {
            if (auto* b = std::get_if<bool>(&arg)) return *b;
            if (auto* i = std::get_if<int64_t>(&arg)) return *i != 0;
            return false;
        } else if constexpr (std::is_integral_v<A> || std::is_enum_v<A>) {
            if (auto* i = std::get_if<int64_t>(&arg)) return static_cast<A>(*i);
            if (auto* d = std::get_if<double>(&arg)) return static_cast<A>(static_cast<int64_t>(*d));
            return A{};
        } else if constexpr (std::is_floating_point_v<A>) {
            if (auto* d = std::get_if<double>(&arg)) return static_cast<A>(*d);
            if (auto* i = std::get_if<int64_t>(&arg)) return static_cast<A>(*i);
            return A{};
        } else {
            static_assert(std::is_same_v<A, std::string>, "an action takes bool, a number or a string");
            if (auto* s = std::get_if<std::string>(&arg)) return *s;
            return std::string();
        }
    }

    TypeInfo& info_;
};

// Every registered class and enum by name. Each folder registers its classes in
// one plain function, bases before the classes that derive from them.
class TypeRegistry {
public:
    static TypeRegistry& Global();

    template <class T>
    TypeInfo& Add(std::string name) {
        if (TypeInfo* existing = TypeSlot<T>::info) return *existing;
        auto info = std::make_unique<TypeInfo>();
        TypeInfo& ref = *info;
        ref.name = std::move(name);
        if constexpr (std::is_base_of_v<Object, T>) {
            ref.category = TypeInfo::Category::Object;
            ref.self = [](Object* o) -> void* { return static_cast<T*>(o); };
            ref.isInstance = [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
                ref.create = []() -> Object* { return new T(); };
            }
        }
        TypeSlot<T>::info = &ref;
        Insert(std::move(info));
        Type<T> builder(ref);
        if constexpr (detail::Described<T>) T::Describe(builder);
        FillTypeTraits(ref, static_cast<T*>(nullptr));
        return ref;
    }

    template <class E>
    void AddEnum(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
        static_assert(std::is_enum_v<E>);
        EnumSlot<E>::name = name;
        EnumSlot<E>::names.clear();
        for (auto& [text, value] : values) EnumSlot<E>::names.emplace_back(text, static_cast<int64_t>(value));
        enums_.push_back(std::move(name));
    }

    const TypeInfo* Find(std::string_view name) const;
    std::vector<const TypeInfo*> All() const;
    // Every registered class that is, or derives from, the given one.
    std::vector<const TypeInfo*> Derived(const TypeInfo& base) const;

private:
    void Insert(std::unique_ptr<TypeInfo> info);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::vector<std::string> enums_;
};

// The registered description of T, or null.
template <class T>
const TypeInfo* TypeOf() {
    return TypeSlot<T>::info;
}

// The registered class of an object, walking up to the nearest described class.
const TypeInfo* TypeOfObject(const Object& object);

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <class E>
class EnumTypeImpl final : public EnumValueType {
public:
    EnumTypeImpl() : EnumValueType(ValueKind::Enum, ShortTypeName(typeid(E).name())) {}
    int64_t Get(const void* field) const override { return static_cast<int64_t>(*static_cast<const E*>(field)); }
    void Set(void* field, int64_t value) const override { *static_cast<E*>(field) = static_cast<E>(value); }
    std::span<const std::pair<std::string, int64_t>> Names() const override { return EnumSlot<E>::names; }
};

template <class T>
class RefTypeImpl final : public RefValueType {
public:
    RefTypeImpl() : RefValueType(ValueKind::Ref, "Ref<" + ShortTypeName(typeid(T).name()) + ">") {}
    Object* Get(const void* field) const override { return AsObject(static_cast<const Ref<T>*>(field)->Get()); }
    bool Set(void* field, Object* target) const override {
        auto* ref = static_cast<Ref<T>*>(field);
        if (!target) {
            ref->Reset();
            return true;
        }
        T* typed = dynamic_cast<T*>(target);
        if (!typed) return false;
        ref->Reset(typed);
        return true;
    }
    bool Accepts(Object* target) const override { return dynamic_cast<T*>(target) != nullptr; }
    const TypeInfo* Target() const override { return TypeSlot<T>::info; }
};

template <class V>
class ListTypeImpl final : public ListValueType {
public:
    using E = typename V::value_type;
    ListTypeImpl() : ListValueType(ValueKind::List, "List<" + ValueTypeOf<E>()->Name() + ">") {}
    const ValueType& Element() const override { return *ValueTypeOf<E>(); }
    size_t Size(const void* list) const override { return static_cast<const V*>(list)->size(); }
    void Resize(void* list, size_t size) const override { static_cast<V*>(list)->resize(size); }
    void* At(void* list, size_t index) const override { return &(*static_cast<V*>(list))[index]; }
};

template <class R>
class RecordTypeImpl final : public RecordValueType {
public:
    RecordTypeImpl() : RecordValueType(ValueKind::Record, ShortTypeName(typeid(R).name())) {
        info_.name = Name();
        TypeSlot<R>::info = TypeSlot<R>::info ? TypeSlot<R>::info : &info_;
        Type<R> builder(*TypeSlot<R>::info);
        if (TypeSlot<R>::info == &info_) R::Describe(builder);
    }
    const TypeInfo& Info() const override { return *TypeSlot<R>::info; }

private:
    TypeInfo info_;
};

}  // namespace detail

template <class T>
const ValueType* ValueTypeOf() {
    using detail::ShortTypeName;
    if constexpr (std::is_same_v<T, bool>) {
        static const ValueType type(ValueKind::Bool, "bool");
        return &type;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        static const ValueType type(ValueKind::Int32, "int");
        return &type;
    } else if constexpr (std::is_same_v<T, int64_t>) {
        static const ValueType type(ValueKind::Int64, "long");
        return &type;
    } else if constexpr (std::is_same_v<T, float>) {
        static const ValueType type(ValueKind::Float, "float");
        return &type;
    } else if constexpr (std::is_same_v<T, double>) {
        static const ValueType type(ValueKind::Double, "double");
        return &type;
    } else if constexpr (std::is_same_v<T, std::string>) {
        static const ValueType type(ValueKind::String, "string");
        return &type;
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
        static const ValueType type(ValueKind::Vec2, "Vector2");
        return &type;
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        static const ValueType type(ValueKind::Vec3, "Vector3");
        return &type;
    } else if constexpr (std::is_same_v<T, glm::vec4>) {
        static const ValueType type(ValueKind::Vec4, "Vector4");
        return &type;
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        static const ValueType type(ValueKind::Quat, "Quaternion");
        return &type;
    } else if constexpr (std::is_same_v<T, DesignerEvent>) {
        static const ValueType type(ValueKind::Event, "Event");
        return &type;
    } else if constexpr (std::is_enum_v<T>) {
        static const detail::EnumTypeImpl<T> type;
        return &type;
    } else if constexpr (detail::IsRef<T>::value) {
        static const detail::RefTypeImpl<typename detail::IsRef<T>::Target> type;
        return &type;
    } else if constexpr (detail::IsVector<T>::value) {
        static_assert(!std::is_same_v<typename T::value_type, bool>, "use std::vector<char> for a list of flags");
        static const detail::ListTypeImpl<T> type;
        return &type;
    } else if constexpr (std::is_same_v<T, Color>) {
        static const ValueType type(ValueKind::Color, "Color");
        return &type;
    } else {
        static_assert(detail::Described<T>, "a field must be a value, Ref, list, enum or described record");
        static const detail::RecordTypeImpl<T> type;
        return &type;
    }
}

}  // namespace clackrun
