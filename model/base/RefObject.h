// Root of the model's reference-counted records: holders add a reference when they store a
// pointer and release it when they drop it; the record deletes itself when the count falls
// below 1.
#pragma once

class CRefObject {
public:
    CRefObject() = default;
    CRefObject(const CRefObject&) : m_nRefCount(0) {}
    CRefObject& operator=(const CRefObject&) { return *this; }
    virtual ~CRefObject() = default;

    int AddRef() { return ++m_nRefCount; }
    int Release() {
        int n = --m_nRefCount;
        if (n < 1)
            delete this;
        return n;
    }
    int GetRefCount() const { return m_nRefCount; }

protected:
    int m_nRefCount = 0;
};

// Adds a reference to a possibly null record.
template <class T> T* SafeAddRef(T* p) {
    if (p)
        p->AddRef();
    return p;
}

// Releases a possibly null record and clears the holder's pointer.
template <class T> void SafeRelease(T*& p) {
    if (p) {
        T* old = p;
        p = nullptr;
        old->Release();
    }
}

// Replaces a held reference: the new one is added before the old one is released, so assigning
// a record to itself keeps it alive.
template <class T> void ReplaceRef(T*& holder, T* value) {
    if (holder == value)
        return;
    SafeAddRef(value);
    SafeRelease(holder);
    holder = value;
}
