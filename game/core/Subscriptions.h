// Handlers one component added to the events of others, removed together: a tutorial step listens
// to every parking anchor or every sale spot at once, until the first of them fires. An event whose
// component has gone since is skipped, as its handlers went with it.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace game {

class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;

    // Adds `handler` to `event`, a member of `owner`.
    template <class... Args, class Handler>
    void Add(engine::Component& owner, engine::Event<Args...>& event, Handler&& handler) {
        const engine::EventToken token = event.Add(std::forward<Handler>(handler));
        m_Entries.push_back({engine::Ref<engine::Component>(&owner), [&event, token] { event.Remove(token); }});
    }

    // Removes every handler added; safe from inside one of them.
    void Clear() {
        std::vector<Entry> entries = std::move(m_Entries);
        m_Entries.clear();
        for (Entry& entry : entries) {
            if (entry.owner) entry.remove();
        }
    }

    bool IsEmpty() const { return m_Entries.empty(); }

private:
    struct Entry {
        engine::Ref<engine::Component> owner;
        std::function<void()> remove;
    };
    std::vector<Entry> m_Entries;
};

}  // namespace game
