#pragma once
#include <cstdint>
#include <vector>

namespace skew {

// Scene objects and components live in one table of slots. A handle remembers the slot and
// the generation it was issued for, so it reads as none once its target is destroyed, even
// when the slot is reused by a newer object.
class HandleTable {
public:
    struct Id {
        uint32_t index = 0;
        uint32_t generation = 0;  // 0 never names a live slot
        bool operator==(const Id&) const = default;
    };

    static Id Acquire(void* target);
    static void Release(Id id);
    static void* Resolve(Id id) {
        if (id.generation == 0 || id.index >= s_slots.size()) return nullptr;
        const Slot& slot = s_slots[id.index];
        return slot.generation == id.generation ? slot.target : nullptr;
    }

private:
    struct Slot {
        void* target = nullptr;
        uint32_t generation = 0;
    };
    // Constant-initialised (empty vectors), so usable from any static constructor, and read
    // without the guard a function-local static would cost on every handle look-up.
    static inline std::vector<Slot> s_slots;
    static inline std::vector<uint32_t> s_free;
};

// Base of everything a handle can name.
class HandleTarget {
public:
    HandleTarget() : m_handleId(HandleTable::Acquire(this)) {}
    virtual ~HandleTarget() { HandleTable::Release(m_handleId); }
    HandleTarget(const HandleTarget&) = delete;
    HandleTarget& operator=(const HandleTarget&) = delete;
    HandleTable::Id HandleId() const { return m_handleId; }

private:
    HandleTable::Id m_handleId;
};

// A generation-checked reference to a scene object or component. Reads as none (false,
// Get() == nullptr) once the target is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            m_id = static_cast<const HandleTarget*>(target)->HandleId();
            m_target = target;
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return HandleTable::Resolve(m_id) ? m_target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    HandleTable::Id m_id;
    T* m_target = nullptr;
};

}  // namespace skew
