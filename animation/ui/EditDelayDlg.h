// CEditDelayDlg: the "Delay" dialog of Frame > Delay...: the delay in 1/100 seconds, the GIF
// interlace flag and whether they go to the selected frames or to all frames.
#pragma once

#include "platform/WinTypes.h"

#include <QDialog>

class QAbstractSpinBox;
class QCheckBox;
class QRadioButton;

class CEditDelayDlg : public QDialog {
    Q_OBJECT
public:
    explicit CEditDelayDlg(QWidget* parent = nullptr);

    // Set before the dialog opens, read after OK.
    int m_nDelay = 0; // -1: the frames differ, the edit opens empty
    BOOL m_bInterlace = FALSE;
    BOOL m_bHasSelection = FALSE; // without one only "All Frames" can be chosen
    int m_nScope = 0;             // 0 the selected frames, 1 all frames

    QAbstractSpinBox* GetDelayEdit() const { return m_pDelay; }

    // Takes the controls' values; a delay that is not a whole number within 0..32767 is refused
    // with a message and the dialog stays open.
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QAbstractSpinBox* m_pDelay;
    QCheckBox* m_pInterlace;
    QRadioButton* m_pSelected;
    QRadioButton* m_pAll;
};

// Frame > Delay...: the dialog over the selected frames (all frames without a selection), then
// one undoable change of their delays and interlace flags. Nothing without a document or a
// frame, or on Cancel.
void EditFramesDelay(QWidget* parent);
