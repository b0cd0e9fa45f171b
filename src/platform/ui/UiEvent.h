#pragma once
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace skew {

// A list of listeners that a control calls when something happens to it (a click, a new
// value). Listeners may add or remove listeners, or destroy the control, while being called:
// the call goes to the listeners there were when it began.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns a number for RemoveListener.
    int AddListener(Listener listener) {
        m_listeners.push_back({++m_lastId, std::move(listener)});
        return m_lastId;
    }
    void RemoveListener(int id) {
        std::erase_if(m_listeners, [id](const Entry& entry) { return entry.id == id; });
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    size_t ListenerCount() const { return m_listeners.size(); }

    void Invoke(Args... args) const {
        const std::vector<Entry> listeners = m_listeners;
        for (const Entry& entry : listeners) entry.listener(args...);
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> m_listeners;
    int m_lastId = 0;
};

}  // namespace skew
