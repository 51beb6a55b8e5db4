// The live components of one kind, for the render registry. Add and Remove are O(1): each item keeps its
// slot in `m_registrySlot` (the owning class befriends LiveList), and removal moves the last item into the
// hole, so the order is not stable.
#pragma once

#include <cassert>
#include <cstddef>
#include <vector>

namespace engine {

template <typename T>
class LiveList {
public:
    static constexpr size_t kNotListed = static_cast<size_t>(-1);

    void Add(T* item) {
        if (item->m_registrySlot != kNotListed)
            return;
        item->m_registrySlot = m_items.size();
        m_items.push_back(item);
    }
    void Remove(T* item) {
        size_t slot = item->m_registrySlot;
        if (slot == kNotListed)
            return;
        assert(slot < m_items.size() && m_items[slot] == item && "registry slot out of step");
        T* last = m_items.back();
        m_items[slot] = last;
        last->m_registrySlot = slot;
        m_items.pop_back();
        item->m_registrySlot = kNotListed;
    }
    const std::vector<T*>& items() const { return m_items; }
    size_t size() const { return m_items.size(); }

private:
    std::vector<T*> m_items;
};

} // namespace engine
