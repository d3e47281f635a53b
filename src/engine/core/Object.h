#pragma once
// Base of everything a Ref can point at: scene objects, components, assets and
// the engine's own long-lived records (routines, tweens).
//
// Liveness is tracked by a small shared record, the lifeline, made the first time
// a Ref is taken. When the object dies the lifeline's target is cleared, so every
// Ref to it reads as none from then on.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace clackrun {

class Object;
class TypeInfo;

struct Lifeline {
    Object* target = nullptr;
    uint32_t count = 0;  // Refs holding it, plus one for the live object
};

// Thrown by using a Ref that reads as none.
class NullReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the process, never reused. 0 is never an id.
    uint64_t InstanceId() const { return id_; }
    // The registered class, when the object knows it cheaply; see TypeOfObject.
    virtual const TypeInfo* DescribedType() const { return nullptr; }

    // False once the owner has declared the object dead.
    bool IsLive() const { return !released_; }

    // The lifeline, made on first use. Only Ref needs it.
    Lifeline* AcquireLifeline();
    // Makes every Ref to this object read as none. The owner calls it when the
    // object dies, which may be before its memory goes.
    void ReleaseLifeline();

private:
    Lifeline* lifeline_ = nullptr;
    uint64_t id_;
    bool released_ = false;
};

namespace detail {
void RetainLifeline(Lifeline* life);
void DropLifeline(Lifeline* life);
[[noreturn]] void ThrowNullRef(const char* type);

template <class T>
Object* AsObject(T* p) {
    if (!p) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
        return const_cast<Object*>(static_cast<const Object*>(p));
    } else {
        return const_cast<Object*>(dynamic_cast<const Object*>(p));
    }
}
}  // namespace detail

// A handle to an Object (or an interface of one) that reads as none once its
// target is destroyed. Using a none throws NullReferenceError.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    Ref(T& p) { Reset(&p); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { Reset(other.Get()); }
    Ref(const Ref& other) : ptr_(other.ptr_), life_(other.life_) {
        if (life_) detail::RetainLifeline(life_);
    }
    Ref(Ref&& other) noexcept : ptr_(other.ptr_), life_(other.life_) {
        other.ptr_ = nullptr;
        other.life_ = nullptr;
    }
    Ref& operator=(const Ref& other) {
        if (this != &other) {
            if (other.life_) detail::RetainLifeline(other.life_);
            Clear();
            ptr_ = other.ptr_;
            life_ = other.life_;
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            Clear();
            ptr_ = other.ptr_;
            life_ = other.life_;
            other.ptr_ = nullptr;
            other.life_ = nullptr;
        }
        return *this;
    }
    ~Ref() { Clear(); }

    // The target, or nullptr once it has been destroyed.
    T* Get() const { return life_ && life_->target ? ptr_ : nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset(T* p = nullptr) {
        Clear();
        if (Object* obj = detail::AsObject(p)) {
            life_ = obj->AcquireLifeline();
            detail::RetainLifeline(life_);
            ptr_ = p;
        }
    }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T& Checked() const {
        T* p = Get();
        if (!p) detail::ThrowNullRef(typeid(T).name());
        return *p;
    }
    void Clear() {
        if (life_) detail::DropLifeline(life_);
        life_ = nullptr;
        ptr_ = nullptr;
    }

    T* ptr_ = nullptr;
    Lifeline* life_ = nullptr;
};

// True when the pointer is set and the object is not destroyed: the engine's null test.
template <class T>
bool IsAlive(const Ref<T>& ref) {
    return static_cast<bool>(ref);
}

}  // namespace clackrun
