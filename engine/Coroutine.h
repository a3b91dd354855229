#pragma once

// The coroutine names the engine uses, from <coroutine> or, where the C++ library has only the older header
// (libc++ 14, the browser build's), from <experimental/coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std
{
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
