// CGradientEditorDlg: the modal "Gradient Editor" over a copy of a gradient: the editor bar and
// the fields of the selected stop (colour or opacity, location, Delete) or midpoint. OK keeps
// the edited copy in the editor bar for the opener to take; Cancel drops it.
#pragma once

#include "qel/controls/WindowMessages.h"

#include <QDialog>

class CGradientEditorWnd;
class CQelSliderEdit;
class CQelGradientColorsDefine;
class CXColorButton;
class QLabel;
class QPushButton;

class CGradientEditorDlg : public QDialog, public CMessageTarget {
    Q_OBJECT
public:
    explicit CGradientEditorDlg(QWidget* parent = nullptr);

    // Copies the gradient into the editor and shows it.
    void SetGradient(const CQelGradientColorsDefine& gradient);
    const CQelGradientColorsDefine& GetGradient() const;

    LRESULT deliver(UINT msg, WPARAM wParam, LPARAM lParam) override;

    CGradientEditorWnd* m_pEditor;
    CXColorButton* m_pColor;           // 1498
    CQelSliderEdit* m_pOpacity;        // 1497
    CQelSliderEdit* m_pTranspLocation; // 1499
    CQelSliderEdit* m_pColorLocation;  // 1500
    QPushButton* m_pDeleteTransp;      // 1501
    QPushButton* m_pDeleteColor;       // 1502
};
