// A list of reference-counted records that holds one counted reference per element: appending or
// inserting adds one, removing or emptying releases it. The object-item and frame lists of the
// model are built on it.
#pragma once

#include "model/base/RefObject.h"

#include <cstddef>
#include <iterator>
#include <list>

// Told of every element as it joins or leaves a list (a frame counts its items this way).
template <class T> class TRefListWatcher {
public:
    virtual void OnJoin(T* element) = 0;
    virtual void OnLeave(T* element) = 0;

protected:
    ~TRefListWatcher() = default;
};

template <class T> class TRefList {
public:
    using Node = typename std::list<T*>::iterator;
    using ConstNode = typename std::list<T*>::const_iterator;

    TRefList() = default;
    TRefList(const TRefList&) = delete;
    TRefList& operator=(const TRefList&) = delete;
    ~TRefList() { ReleaseAll(); }

    // The watcher (or none) told of every element that joins or leaves from now on.
    void SetWatcher(TRefListWatcher<T>* watcher) { m_pWatcher = watcher; }

    // Appends the element (null is not stored) and takes a reference.
    void AddTail(T* element) {
        if (element) {
            element->AddRef();
            m_list.push_back(element);
            Joined(element);
        }
    }
    // The element's node when it is already listed; else appends it with a reference. Null
    // yields end().
    Node AddUnique(T* element) {
        if (!element)
            return m_list.end();
        Node node = Find(element);
        if (node != m_list.end())
            return node;
        element->AddRef();
        node = m_list.insert(m_list.end(), element);
        Joined(element);
        return node;
    }
    // Inserts the element before position n (appends when n equals the count) with a reference.
    // Nothing when the element is listed already, is null, or n lies outside 0..count.
    void InsertAt(std::ptrdiff_t n, T* element) {
        if (!element || n < 0 || n > static_cast<std::ptrdiff_t>(m_list.size()) ||
            Find(element) != m_list.end())
            return;
        element->AddRef();
        m_list.insert(std::next(m_list.begin(), n), element);
        Joined(element);
    }
    // Removes the node and releases its element; returns the node after it.
    Node RemoveAt(Node node) {
        T* element = *node;
        Node next = m_list.erase(node);
        Left(element);
        element->Release();
        return next;
    }
    // Removes the element's node and releases it; false when it is not listed.
    bool Remove(T* element) {
        Node node = Find(element);
        if (node == m_list.end())
            return false;
        RemoveAt(node);
        return true;
    }
    // Releases every element and empties the list. Elements are taken off the list before
    // they are released, so a destructor that looks at the list sees it consistent.
    void ReleaseAll() {
        std::list<T*> old;
        old.swap(m_list);
        for (T* element : old)
            Left(element);
        for (T* element : old)
            element->Release();
    }
    // Empties the list, then appends every element of the other one in order with a reference.
    void Copy(const TRefList& other) {
        if (&other == this)
            return;
        // The new references come first: an element that is in both lists stays alive.
        std::list<T*> copy(other.m_list);
        for (T* element : copy)
            element->AddRef();
        ReleaseAll();
        m_list.swap(copy);
        for (T* element : m_list)
            Joined(element);
    }

    // Moves every element of the other list to the end of this one with its reference; never
    // allocates, so a change prepared in a separate list can be put in place without failing
    // (a frame's count of its items allocates only for an item counted by two documents).
    void Splice(TRefList& other) noexcept {
        for (T* element : other.m_list) {
            other.Left(element);
            Joined(element);
        }
        m_list.splice(m_list.end(), other.m_list);
    }

    // Zero-based position of the element, -1 when absent.
    int IndexOf(const T* element) const {
        int i = 0;
        for (const T* e : m_list) {
            if (e == element)
                return i;
            ++i;
        }
        return -1;
    }
    Node Find(const T* element) {
        for (Node node = m_list.begin(); node != m_list.end(); ++node)
            if (*node == element)
                return node;
        return m_list.end();
    }
    bool Contains(const T* element) const { return IndexOf(element) >= 0; }

    // Null when the list is empty.
    T* GetHead() const { return m_list.empty() ? nullptr : m_list.front(); }
    T* GetTail() const { return m_list.empty() ? nullptr : m_list.back(); }
    int GetCount() const { return static_cast<int>(m_list.size()); }
    bool IsEmpty() const { return m_list.empty(); }

    Node begin() { return m_list.begin(); }
    Node end() { return m_list.end(); }
    ConstNode begin() const { return m_list.begin(); }
    ConstNode end() const { return m_list.end(); }
    auto rbegin() const { return m_list.rbegin(); }
    auto rend() const { return m_list.rend(); }

private:
    void Joined(T* element) {
        if (m_pWatcher)
            m_pWatcher->OnJoin(element);
    }
    void Left(T* element) {
        if (m_pWatcher)
            m_pWatcher->OnLeave(element);
    }

    std::list<T*> m_list;
    TRefListWatcher<T>* m_pWatcher = nullptr;
};
