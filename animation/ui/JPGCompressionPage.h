// CJPGCompressionPage: the JPG options of the Preview tab: the matte colour that JPG images are
// drawn on (a program setting) and the document's JPEG quality.
#pragma once

#include "qel/controls/WindowMessages.h"

#include <QWidget>

class CQelSliderEdit;
class CXColorButton;
class QPushButton;

class CJPGCompressionPage : public QWidget, public CMessageTarget {
    Q_OBJECT
public:
    // The controls show the matte colour and the current document's quality.
    explicit CJPGCompressionPage(QWidget* parent = nullptr);
    // The controls show them again (a replaced document brings its own).
    void ShowSettings();

    // The quality edit's WM_EDIT_VALUE_CHANGED (1143).
    LRESULT deliver(UINT msg, WPARAM wParam, LPARAM lParam) override;

    void OnMatteColor(COLORREF colour);
    void OnDefaultSetting();

private:
    CXColorButton* m_pMatte;
    CQelSliderEdit* m_pQuality;
    QPushButton* m_pDefault;
};
