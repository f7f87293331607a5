// What every handler of the compression pages does with a new value: nothing when it equals the
// stored one; otherwise the value is stored, the document marked modified when the value is one
// of its export settings, and the preview of the page's tab refreshed.
#pragma once

#include "model/document/VantoraDoc.h"

class QWidget;

// Refreshes the preview when the page lies in the Preview tab's frame window.
void RefreshPreviewOf(const QWidget* page);

// A setting of the document's frame container. True when it changed.
template <class T> bool ApplyDocumentSetting(const QWidget* page, T& field, T value) {
    if (field == value)
        return false;
    field = value;
    if (CVantoraDoc* doc = GetCurrentDoc())
        doc->SetModifiedFlag(TRUE);
    RefreshPreviewOf(page);
    return true;
}

// A setting of the application. True when it changed.
template <class T> bool ApplyProgramSetting(const QWidget* page, T& field, T value) {
    if (field == value)
        return false;
    field = value;
    RefreshPreviewOf(page);
    return true;
}
