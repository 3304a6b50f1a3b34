#pragma once

#include <memory>

namespace engine::detail {

/// Shared flag that outlives a scene object or component so weak references can see its end.
struct LifeFlag {
    bool alive = true;
};

/// Held by every scene object and component; cleared when the owner's memory is released.
class Lifetime {
  public:
    Lifetime() : flag_(std::make_shared<LifeFlag>()) {}
    ~Lifetime() { flag_->alive = false; }
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    const std::shared_ptr<LifeFlag>& flag() const { return flag_; }

  private:
    std::shared_ptr<LifeFlag> flag_;
};

}  // namespace engine::detail
