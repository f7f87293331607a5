// CAttachedObjDialogBar: the base of every property bar. Pages and controls inside a bar report
// their changes to it as private messages; the bar turns each report into an undo command on
// the edited object. Stand-in until the properties bar's own base lands.
#pragma once

#include "qel/controls/WindowMessages.h"

#include <QWidget>

class CObjItem;

// The object item the property bars edit; null means the banner background. No reference is
// held: the properties bar keeps it valid.
extern CObjItem* g_pCurrentObjItem;

class CAttachedObjDialogBar : public QWidget, public CMessageTarget {
    Q_OBJECT
public:
    explicit CAttachedObjDialogBar(QWidget* parent = nullptr);

    // Loads the bar's controls from the item (null: no object at all).
    virtual void UpdateFromObject(CObjItem* item);

    LRESULT deliver(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

// What the bars edit: the current object item, else the document's banner background item;
// null when there is neither.
CObjItem* GetPropertyTarget();
