// Callback lists: the one way engine and game objects announce things. Handlers run synchronously in
// the order they were added; removing one (even the running one) during a raise is safe, and handlers
// added during a raise first run at the next raise.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using EventToken = uint32_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // Copying a component copies its settings, not who listens to it.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    EventToken Add(Handler handler) {
        m_Handlers.push_back({++m_LastToken, std::move(handler)});
        return m_LastToken;
    }

    void Remove(EventToken token) {
        for (Entry& entry : m_Handlers) {
            if (entry.token == token) entry.token = 0;
        }
        if (m_RaiseDepth == 0) Compact();
    }

    void Clear() {
        for (Entry& entry : m_Handlers) entry.token = 0;
        if (m_RaiseDepth == 0) Compact();
    }

    void Raise(Args... args) {
        ++m_RaiseDepth;
        const size_t count = m_Handlers.size();
        for (size_t i = 0; i < count; ++i) {
            // Indexing each time: a handler may add others and move the storage.
            if (m_Handlers[i].token != 0) m_Handlers[i].handler(args...);
        }
        if (--m_RaiseDepth == 0) Compact();
    }

    bool IsEmpty() const {
        for (const Entry& entry : m_Handlers) {
            if (entry.token != 0) return false;
        }
        return true;
    }

private:
    struct Entry {
        EventToken token;
        Handler handler;
    };

    void Compact() {
        std::erase_if(m_Handlers, [](const Entry& entry) { return entry.token == 0; });
    }

    std::vector<Entry> m_Handlers;
    EventToken m_LastToken = 0;
    int m_RaiseDepth = 0;
};

}  // namespace engine
