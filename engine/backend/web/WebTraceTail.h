#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace engine::web {

/// Hands the lines of the run's trace file (in the page's memory file system) to the page as
/// they are written: each complete line is pushed onto window.tumblixTrace.
class WebTraceTail {
  public:
    /// Follows the trace file at `path`.
    explicit WebTraceTail(std::string path) : path_(std::move(path)) {}
    /// Pushes the lines completed since the last call.
    void Pump();

  private:
    std::string path_;
    std::uint64_t offset_ = 0;
    std::string partial_;
};

}  // namespace engine::web
