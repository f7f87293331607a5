// Progress interface of the image-transform library: processes report the rows they have done.
#pragma once

class CQelObjProgress {
public:
    virtual ~CQelObjProgress() = default;
    virtual void Begin() { SetPos(0); }
    virtual void SetRange(int low, int high) {}
    virtual int GetPos() const { return m_nPos; }
    virtual void SetPos(int pos) { m_nPos = pos; }
    virtual void End() {}

protected:
    int m_nPos = 0;
};
