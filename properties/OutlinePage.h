// COutlinePage: the page a General bar shows in its "Dimension" group for the edited object's
// outline: the size and geometry pages and the line and curve pages. The outline picks the page
// class; the page loads itself from the object and reports its edits to itself.
#pragma once

#include "model/outline/OutlineCommands.h"
#include "platform/WinTypes.h"
#include "qel/controls/WindowMessages.h"

#include <QWidget>

class CDibObject;
class CPathGear;

class COutlinePage : public QWidget, public CMessageTarget {
    Q_OBJECT
public:
    explicit COutlinePage(QWidget* parent);

    // The page's exact class: a page is kept for an outline only when this matches.
    virtual EDimensionPage PageClass() const = 0;
    // Loads the controls from the drawable and its outline.
    virtual void UpdateFromGear(CDibObject* drawable, CPathGear* outline) = 0;
    // Sets the ranges of the page's edits.
    virtual void SetRanges() = 0;

    LRESULT deliver(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

// Makes the General bars' page switch available to the outlines (see SwitchOutlinePage).
void RegisterOutlinePages();
