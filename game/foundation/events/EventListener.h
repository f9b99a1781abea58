#pragma once

#include "engine/core/Scheduler.h"
#include "game/foundation/events/EventParams.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <functional>
#include <utility>

namespace Quenbrook {

// A listener of an event bus: something to call with (key, params) plus an identity.
// Two listeners are equal when they call the same method on the same object, so a
// panel that makes its listener again when it hides unregisters the one it registered
// when it was shown. The callable itself never takes part in the comparison.
//
// A listener made with its owner's life token is never called once that owner is gone,
// and the bus drops it: an object that dies without unregistering leaves nothing behind
// that would call into freed memory. The token is not part of the identity either.
class EventListener {
public:
    using Signature = void(int key, const EventParams& params);

    // A method of an object: EventListener::Make(this, &TaskButton::OnTaskEvent).
    template <typename Target, typename Owner>
    requires std::derived_from<Target, Owner>
    static EventListener Make(Target* target, void (Owner::*method)(int, const EventParams&)) {
        Owner* owner = target;
        return EventListener(
            Identity::Of(owner, &TypeTag<Owner>::tag, method),
            [owner, method](int key, const EventParams& params) { (owner->*method)(key, params); });
    }
    // The same, called only while its owner lives: Make(this, &BtProp::OnPropRefresh, GetNode().Life()).
    template <typename Target, typename Owner>
    requires std::derived_from<Target, Owner>
    static EventListener Make(Target* target, void (Owner::*method)(int, const EventParams&),
                              LifeToken life) {
        return Make(target, method).OwnedBy(std::move(life));
    }

    // A free or static function; equal to any listener made from the same function.
    static EventListener Make(void (*function)(int, const EventParams&)) {
        return EventListener(Identity::Of(nullptr, &FunctionTag, function), function);
    }

    // A lambda or other callable, named by its owner and a slot number of the owner's
    // choosing; listeners with the same owner and slot are equal whatever they call.
    template <typename Callable>
    requires std::invocable<Callable&, int, const EventParams&>
    static EventListener Keyed(const void* owner, int slot, Callable&& callable) {
        return EventListener(Identity::Of(owner, &KeyedTag, slot), std::forward<Callable>(callable));
    }
    template <typename Callable>
    requires std::invocable<Callable&, int, const EventParams&>
    static EventListener Keyed(const void* owner, int slot, Callable&& callable, LifeToken life) {
        return Keyed(owner, slot, std::forward<Callable>(callable)).OwnedBy(std::move(life));
    }

    void operator()(int key, const EventParams& params) const { m_call(key, params); }

    bool operator==(const EventListener& other) const { return m_identity == other.m_identity; }

    // Made with a life token whose owner has died (or had died already when it was made).
    bool OwnerGone() const { return m_bHasOwner && m_owner.expired(); }

private:
    // Member function pointers of different classes cannot be compared with ==, so the
    // identity keeps their bytes, along with the class they belong to.
    struct Identity {
        const void* target = nullptr;
        const void* kind = nullptr;
        std::array<std::byte, 2 * sizeof(void*)> code{};

        template <typename Code> static Identity Of(const void* target, const void* kind, Code code) {
            static_assert(sizeof(Code) <= sizeof(Identity::code), "callable identity does not fit");
            Identity identity;
            identity.target = target;
            identity.kind = kind;
            std::memcpy(identity.code.data(), &code, sizeof(Code));
            return identity;
        }

        bool operator==(const Identity&) const = default;
    };

    template <typename Owner> struct TypeTag { static constexpr char tag = 0; };
    static constexpr char FunctionTag = 0;
    static constexpr char KeyedTag = 0;

    template <typename Callable>
    EventListener(Identity identity, Callable&& call)
        : m_identity(identity), m_call(std::forward<Callable>(call)) {}

    EventListener&& OwnedBy(LifeToken life) && {
        m_bHasOwner = HasOwner(life);
        m_owner = std::move(life);
        return std::move(*this);
    }

    Identity m_identity;
    std::function<Signature> m_call;
    LifeToken m_owner;
    bool m_bHasOwner = false;
};

} // namespace Quenbrook
