// An owner window that records the messages its controls deliver, and where to click a spin box.
#pragma once

#include "qel/controls/WindowMessages.h"

#include <QAbstractSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QWidget>

#include <functional>
#include <vector>

struct Delivery {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    friend bool operator==(const Delivery&, const Delivery&) = default;
};

class CRecordingOwner : public QWidget, public CMessageTarget {
public:
    explicit CRecordingOwner(QWidget* parent = nullptr) : QWidget(parent) {}

    LRESULT deliver(UINT msg, WPARAM wParam, LPARAM lParam) override {
        log.push_back({msg, wParam, lParam});
        if (onDeliver)
            onDeliver(msg, wParam, lParam);
        return result;
    }

    std::vector<Delivery> log;
    std::function<void(UINT, WPARAM, LPARAM)> onDeliver;
    LRESULT result = 0;
};

// Centre of a spin box's up or down arrow; `buttonWidth` is what a drop button takes on the right.
inline QPoint SpinArrowPoint(QAbstractSpinBox* box, bool up, int buttonWidth = 0) {
    QStyleOptionSpinBox opt;
    opt.initFrom(box);
    opt.rect.setWidth(opt.rect.width() - buttonWidth);
    opt.frame = true;
    opt.buttonSymbols = QAbstractSpinBox::UpDownArrows;
    opt.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp |
                      QStyle::SC_SpinBoxDown;
    opt.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const auto control = up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown;
    return box->style()->subControlRect(QStyle::CC_SpinBox, &opt, control, box).center();
}

// Shows a top-level window and makes it active, so that focus moves as for a user.
inline bool ShowActive(QWidget* window) {
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}
