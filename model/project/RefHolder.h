// One counted reference held for the length of a scope: a record being built while a file is
// read is released, with everything it links, when the read fails part-way.
#pragma once

#include "model/base/RefObject.h"

template <class T> class TRefHolder {
public:
    // Takes a reference to the record (null is allowed).
    explicit TRefHolder(T* record) : m_p(SafeAddRef(record)) {}
    TRefHolder(const TRefHolder&) = delete;
    TRefHolder& operator=(const TRefHolder&) = delete;
    ~TRefHolder() { SafeRelease(m_p); }

    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }

private:
    T* m_p;
};
