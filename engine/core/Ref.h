#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/detail/Lifetime.h"

namespace engine {

/// A weak reference to a scene object or a component. It reads as none (false, nullptr) once
/// the target's memory is released: after `DestroyImmediate`, or at the end of the frame after
/// `Destroy`. Copying is cheap (one shared counter). Main thread only.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: a Ref reads like a pointer
    /// Refers to `target` (none when null).
    Ref(T* target) { Reset(target); }  // NOLINT: a Ref reads like a pointer
    /// Converts from a reference to a derived class.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.ptr_), flag_(other.flag_) {}  // NOLINT

    /// The target, or nullptr when none or released.
    T* get() const { return flag_ && flag_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }  // NOLINT: reads like the pointer it stands for

    /// Points at another target (or none).
    void Reset(T* target = nullptr) {
        ptr_ = target;
        flag_ = target ? target->lifetime().flag() : nullptr;
    }

    /// Other comparisons go through the pointer the reference reads as.
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

  private:
    template <class U>
    friend class Ref;
    T* ptr_ = nullptr;
    std::shared_ptr<detail::LifeFlag> flag_;
};

}  // namespace engine
