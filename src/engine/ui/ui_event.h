#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// A list of actions run in the order they were added. Actions added or removed while it runs
/// take effect at the next Invoke.
template <class... Args>
class UIEvent {
public:
    using Action = std::function<void(Args...)>;

    void AddListener(Action action) { actions_.push_back(std::move(action)); }
    void RemoveAllListeners() { actions_.clear(); }
    int GetListenerCount() const { return static_cast<int>(actions_.size()); }

    void Invoke(Args... args) const {
        std::vector<Action> running = actions_;
        for (const Action& action : running)
            action(args...);
    }

private:
    std::vector<Action> actions_;
};

}  // namespace engine
