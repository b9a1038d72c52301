#pragma once

#include <exception>
#include <memory>

namespace engine {

/// Thrown at a routine's wait point when its cancellation token has been cancelled.
class OperationCanceled : public std::exception {
public:
    const char* what() const noexcept override { return "operation canceled"; }
};

/// A cancellation flag shared between the source that cancels and the tasks that watch it.
class CancellationToken {
public:
    CancellationToken() = default;
    bool IsCancellationRequested() const { return flag_ && *flag_; }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceled();
    }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<bool> flag) : flag_(std::move(flag)) {}
    std::shared_ptr<bool> flag_;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : flag_(std::make_shared<bool>(false)) {}
    CancellationToken GetToken() const { return CancellationToken(flag_); }
    void Cancel() { *flag_ = true; }
    bool IsCancellationRequested() const { return *flag_; }

private:
    std::shared_ptr<bool> flag_;
};

}  // namespace engine
