#pragma once

// The standard header where the library has it; libc++ 14 (the web toolchain's) still keeps the
// same types under std::experimental, which clang accepts for C++20 coroutines.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
