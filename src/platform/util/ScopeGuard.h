#pragma once
#include <exception>
#include <utility>

// Runs an action when the scope ends, however it ends: the place for "put it back" code that
// must run after a failure too. When the scope is left by an exception, a failure of the action
// itself is dropped, so that the first failure is the one the caller sees; when the scope ends
// normally, a failure of the action reaches the caller.
//
//     cursor.set();
//     ScopeGuard restore([&] { cursor.restore(); });
//     work();  // may throw
//
// Guards end in the reverse order of their declaration.
template <typename F>
class ScopeGuard {
public:
    explicit ScopeGuard(F action)
        : action_(std::move(action)), pending_(std::uncaught_exceptions()) {}
    ~ScopeGuard() noexcept(false) {
        if (std::uncaught_exceptions() > pending_) {
            try {
                action_();
            } catch (...) {
            }
        } else {
            action_();
        }
    }
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;

private:
    F action_;
    int pending_;
};
