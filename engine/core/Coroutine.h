#pragma once

// The coroutine library types under their standard names. A standard library that still ships
// them only as <experimental/coroutine> (the libc++ of emscripten 3.1) gets them brought into
// `std`, so routine code is written once against std::coroutine_handle and friends.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
