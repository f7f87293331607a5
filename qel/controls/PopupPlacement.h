// Where a drop-down popup of a control opens.
#pragma once

class QWidget;

// Shows the popup at its size hint under the owner, left edges aligned; above the owner when
// the screen has no room below, moved left to stay on the screen. The popup takes the focus.
void ShowPopupUnder(QWidget* owner, QWidget* popup);
