// Progress interface of the image I/O library. LoadImage and SaveImage set the range to 0..100
// and report the position as a percentage; the caller begins and ends the display around them.
#pragma once

class CQelImageIOProgress {
public:
    virtual ~CQelImageIOProgress() = default;
    virtual void Begin() { SetPos(0); }
    virtual void SetRange(int lower, int upper) {}
    // The library's own position query: the last position set.
    virtual int GetProgress() { return m_nPos; }
    virtual void SetPos(int pos) { m_nPos = pos; }
    virtual void End() {}

protected:
    int m_nPos = 0;
};
