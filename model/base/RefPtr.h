// TRefPtr: one counted reference as a value: copies add a reference, destruction and
// reassignment release the old one. Commands keep the outlines and images they restore in it.
#pragma once

#include "model/base/RefObject.h"

#include <utility>

template <class T> class TRefPtr {
public:
    TRefPtr() = default;
    // Adds a reference to the record (null is allowed).
    TRefPtr(T* record) : m_p(SafeAddRef(record)) {}
    TRefPtr(const TRefPtr& other) : m_p(SafeAddRef(other.m_p)) {}
    TRefPtr(TRefPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    TRefPtr& operator=(TRefPtr other) noexcept {
        std::swap(m_p, other.m_p);
        return *this;
    }
    ~TRefPtr() { SafeRelease(m_p); }

    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    friend bool operator==(const TRefPtr& a, const TRefPtr& b) { return a.m_p == b.m_p; }

private:
    T* m_p = nullptr;
};
