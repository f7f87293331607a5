// CAttachedObjDialogBar: the base of every bar of the Object Properties bar. A bar loads its
// controls from the edited object, and its controls and pages report to it (the first ancestor
// message target); it turns those reports into edits of the document.
#pragma once

#include "platform/WinTypes.h"
#include "qel/controls/WindowMessages.h"

#include <QWidget>

class CObjItem;

class CAttachedObjDialogBar : public QWidget, public CMessageTarget {
    Q_OBJECT
public:
    // The bar's object name is its control id.
    CAttachedObjDialogBar(QWidget* parent, int id);

    int GetDlgCtrlID() const { return m_nID; }
    // Loads the controls from the item; null when there is nothing to edit. The default
    // loads nothing.
    virtual void UpdateFromObject(CObjItem* item);
    // Handles nothing.
    LRESULT deliver(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // True while the bars are being loaded: controls losing focus or changing text then report
    // values that are no edits, and the handlers ignore them.
    static bool IsReloading() { return s_nReloading > 0; }

    // Marks the bars as loading while it lives.
    class CReloadGuard {
    public:
        CReloadGuard() { ++s_nReloading; }
        ~CReloadGuard() { --s_nReloading; }
        CReloadGuard(const CReloadGuard&) = delete;
        CReloadGuard& operator=(const CReloadGuard&) = delete;
    };

private:
    int m_nID;
    static int s_nReloading;
};

// Enables or disables the direct child widgets of the window; what they hold follows them.
void EnableChildWindows(QWidget* window, BOOL enable);
