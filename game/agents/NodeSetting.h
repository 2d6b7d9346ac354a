// The settings of a node that venues change while agents walk (lock, capacity, next lists, groups):
// each reads as its value, and every write through it tells the agents' registry that the graph
// changed, so that agents asleep on the graph evaluate again (see NodeAgent). Reflection (loading,
// copies) reaches the value through Raw() and tells no one: a node being loaded or copied has no one
// asleep on it.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

namespace game {

// Tells the agents' registry of the scene that a node setting changed.
void NoteNodeSettingChanged();

template <class T>
class NodeSetting {
public:
    NodeSetting() = default;
    NodeSetting(T value) : m_Value(std::move(value)) {}
    NodeSetting(const NodeSetting&) = default;
    NodeSetting& operator=(const NodeSetting& other) { return *this = other.m_Value; }
    NodeSetting& operator=(T value) {
        if (m_Value == value) return *this;
        m_Value = std::move(value);
        NoteNodeSettingChanged();
        return *this;
    }
    template <class U>
    NodeSetting& operator+=(const U& amount) {
        return *this = static_cast<T>(m_Value + amount);
    }

    operator const T&() const { return m_Value; }
    const T& Value() const { return m_Value; }
    // A reference setting reads like the reference: its target, or nullptr.
    auto Get() const requires requires(const T& value) { value.Get(); }
    { return m_Value.Get(); }
    T& Raw() { return m_Value; }

private:
    T m_Value{};
};

// A list setting: read like a vector, written through the few changes venues make.
template <class T>
class NodeSettingList {
public:
    using const_iterator = typename std::vector<T>::const_iterator;

    NodeSettingList() = default;
    NodeSettingList(const NodeSettingList&) = default;
    NodeSettingList& operator=(const NodeSettingList& other) { return *this = other.m_Items; }
    NodeSettingList& operator=(std::vector<T> items) {
        m_Items = std::move(items);
        NoteNodeSettingChanged();
        return *this;
    }
    NodeSettingList& operator=(std::initializer_list<T> items) { return *this = std::vector<T>(items); }

    // --- Reading ---
    operator const std::vector<T>&() const { return m_Items; }
    const_iterator begin() const { return m_Items.begin(); }
    const_iterator end() const { return m_Items.end(); }
    size_t size() const { return m_Items.size(); }
    bool empty() const { return m_Items.empty(); }
    const T& operator[](size_t index) const { return m_Items[index]; }
    const T& front() const { return m_Items.front(); }
    const T& back() const { return m_Items.back(); }

    // --- Writing ---
    template <class... Args>
    void emplace_back(Args&&... args) {
        m_Items.emplace_back(std::forward<Args>(args)...);
        NoteNodeSettingChanged();
    }
    void push_back(T item) { emplace_back(std::move(item)); }
    template <class Iterator>
    void insert(const_iterator at, Iterator first, Iterator last) {
        m_Items.insert(at, first, last);
        NoteNodeSettingChanged();
    }
    void clear() {
        m_Items.clear();
        NoteNodeSettingChanged();
    }

    std::vector<T>& Raw() { return m_Items; }

private:
    std::vector<T> m_Items;
};

}  // namespace game
