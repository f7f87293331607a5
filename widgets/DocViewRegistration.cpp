#include "widgets/DocViewRegistration.h"

#include "model/document/VantoraDoc.h"

CDocViewRegistration::CDocViewRegistration(IDocView* view)
    : m_pView(view), m_pDoc(GetCurrentDoc()) {
    if (m_pDoc)
        m_pDoc->AddView(m_pView);
}

CDocViewRegistration::~CDocViewRegistration() {
    // A document that is already gone has forgotten its views.
    if (m_pDoc && GetCurrentDoc() == m_pDoc)
        m_pDoc->RemoveView(m_pView);
}
