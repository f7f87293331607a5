// Keeps a view among the views of the current document while the view lives.
#pragma once

class CVantoraDoc;
class IDocView;

class CDocViewRegistration {
public:
    explicit CDocViewRegistration(IDocView* view);
    ~CDocViewRegistration();
    CDocViewRegistration(const CDocViewRegistration&) = delete;
    CDocViewRegistration& operator=(const CDocViewRegistration&) = delete;

private:
    IDocView* m_pView;
    CVantoraDoc* m_pDoc;
};
