// CReverseOrderDlg: asks whether Reverse Order turns round only the selected frames or all of
// them.
#pragma once

#include <QDialog>

class QRadioButton;

class CReverseOrderDlg : public QDialog {
    Q_OBJECT
public:
    explicit CReverseOrderDlg(QWidget* parent = nullptr);

    // 0 the selected frames, 1 all frames; -1 until the dialog opens, 0 when it does.
    int GetChoice() const { return m_nChoice; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QRadioButton* m_pSelected;
    QRadioButton* m_pAll;
    int m_nChoice = -1;
};
