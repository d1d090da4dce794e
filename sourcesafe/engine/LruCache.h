// SPDX-License-Identifier: MIT
// LruCache: values by key, each with a cost in bytes. Past the limit, the least recently used go
// first, but never the one used last, so that one value larger than the limit still works.
#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

namespace qm::engine {

template <typename Value> class LruCache
{
public:
    explicit LruCache(std::size_t limit) : m_Limit(limit) {}

    void SetLimit(std::size_t limit)
    {
        m_Limit = limit;
        Trim();
    }
    // The sum of the costs of what is kept.
    std::size_t Cost() const { return m_Cost; }

    // The value kept under key, now the most recently used; null when none is kept.
    std::shared_ptr<Value> Find(const std::string& key)
    {
        const auto found = m_Index.find(key);
        if (found == m_Index.end())
            return nullptr;
        m_Order.splice(m_Order.begin(), m_Order, found->second);
        return found->second->Kept;
    }

    // The value kept under key, its place in the order left as it is; null when none is kept.
    std::shared_ptr<Value> Peek(const std::string& key) const
    {
        const auto found = m_Index.find(key);
        return found == m_Index.end() ? nullptr : found->second->Kept;
    }

    // Keeps a value as the most recently used, in place of any kept under the same key.
    void Insert(const std::string& key, std::shared_ptr<Value> value, std::size_t cost)
    {
        Erase(key);
        m_Order.push_front(Entry{key, std::move(value), cost});
        m_Index.emplace(key, m_Order.begin());
        m_Cost += cost;
        Trim();
    }

    void Erase(const std::string& key)
    {
        const auto found = m_Index.find(key);
        if (found == m_Index.end())
            return;
        m_Cost -= found->second->Cost;
        m_Order.erase(found->second);
        m_Index.erase(found);
    }

    // A value that grew: its new cost, when it is still the one kept under key.
    void Charge(const std::string& key, const Value* value, std::size_t cost)
    {
        const auto found = m_Index.find(key);
        if (found == m_Index.end() || found->second->Kept.get() != value)
            return;
        m_Cost = m_Cost - found->second->Cost + cost;
        found->second->Cost = cost;
        Trim();
    }

private:
    struct Entry
    {
        std::string Key;
        std::shared_ptr<Value> Kept;
        std::size_t Cost = 0;
    };

    void Trim()
    {
        while (m_Cost > m_Limit && m_Order.size() > 1) {
            const Entry& last = m_Order.back();
            m_Cost -= last.Cost;
            m_Index.erase(last.Key);
            m_Order.pop_back();
        }
    }

    std::size_t m_Limit;
    std::size_t m_Cost = 0;
    std::list<Entry> m_Order; // the most recently used first
    std::unordered_map<std::string, typename std::list<Entry>::iterator> m_Index;
};

} // namespace qm::engine
