#pragma once
// A multicast event. Handlers run in subscription order over a snapshot taken
// when the event is raised, so adding or removing during a raise changes only
// later raises. Raising is re-entrant. A handler with an owner is skipped, and
// dropped, once the owner is destroyed. Raising allocates nothing.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "Log.h"
#include "Object.h"

namespace clackrun {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = uint64_t;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // An anonymous handler; only its id removes it.
    Id Add(Handler handler) { return Insert(Sub{0, std::move(handler), {}, nullptr, {}}); }

    // A handler owned by an object: it dies with the owner, and RemoveAll(owner) removes it.
    template <class Owner>
    Id Add(Owner& owner, Handler handler) {
        return Insert(Sub{0, std::move(handler), Ref<Object>(detail::AsObject(&owner)), &owner, {}});
    }

    // A member function of the owner; removable by owner and method.
    template <class Owner>
    Id Add(Owner& owner, void (Owner::*method)(Args...)) {
        Owner* o = &owner;
        Sub sub{0, [o, method](Args... a) { (o->*method)(a...); }, Ref<Object>(detail::AsObject(o)), o, {}};
        static_assert(sizeof(method) <= sizeof(sub.method));
        std::memcpy(sub.method.data(), &method, sizeof(method));
        return Insert(std::move(sub));
    }

    // Removes the method subscription, if any, then adds it: subscribe once however often called.
    template <class Owner>
    Id AddOnce(Owner& owner, void (Owner::*method)(Args...)) {
        Remove(owner, method);
        return Add(owner, method);
    }

    void Remove(Id id) {
        Edit([&](std::vector<Sub>& subs) { std::erase_if(subs, [&](const Sub& s) { return s.id == id; }); });
    }
    template <class Owner>
    void Remove(Owner& owner, void (Owner::*method)(Args...)) {
        std::array<unsigned char, 16> key{};
        std::memcpy(key.data(), &method, sizeof(method));
        const void* o = &owner;
        Edit([&](std::vector<Sub>& subs) {
            std::erase_if(subs, [&](const Sub& s) { return s.ownerKey == o && s.method == key; });
        });
    }
    template <class Owner>
    void RemoveAll(Owner& owner) {
        const void* o = &owner;
        Edit([&](std::vector<Sub>& subs) { std::erase_if(subs, [&](const Sub& s) { return s.ownerKey == o; }); });
    }
    void Clear() { subs_.reset(); }

    bool Empty() const { return !subs_ || subs_->empty(); }
    size_t Count() const { return subs_ ? subs_->size() : 0; }

    // An exception from one handler is logged and the others still run.
    void Raise(Args... args) const {
        std::shared_ptr<const std::vector<Sub>> snapshot = subs_;
        if (!snapshot) return;
        bool deadOwners = false;
        for (const Sub& s : *snapshot) {
            if (s.ownerKey && !s.owner) {
                deadOwners = true;
                continue;
            }
            try {
                s.handler(args...);
            } catch (...) {
                ReportHandlerError("event handler");
            }
        }
        if (deadOwners) const_cast<Event*>(this)->PruneDead();
    }
    void operator()(Args... args) const { Raise(args...); }

private:
    struct Sub {
        Id id;
        Handler handler;
        Ref<Object> owner;
        const void* ownerKey;  // identity of the owner, kept after it dies
        std::array<unsigned char, 16> method;
    };

    Id Insert(Sub sub) {
        sub.id = nextId_++;
        Id id = sub.id;
        Edit([&](std::vector<Sub>& subs) { subs.push_back(std::move(sub)); });
        return id;
    }
    template <class F>
    void Edit(F&& f) {
        auto next = subs_ ? std::make_shared<std::vector<Sub>>(*subs_) : std::make_shared<std::vector<Sub>>();
        f(*next);
        subs_ = std::move(next);
    }
    void PruneDead() {
        Edit([](std::vector<Sub>& subs) { std::erase_if(subs, [](const Sub& s) { return s.ownerKey && !s.owner; }); });
    }

    std::shared_ptr<const std::vector<Sub>> subs_;
    Id nextId_ = 1;
};

}  // namespace clackrun
