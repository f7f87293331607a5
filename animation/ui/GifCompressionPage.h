// CGifCompressionPage: the GIF options of the Preview tab: colours count, dithering and its
// intensity, matte colour, the old-browser restriction, and whether the whole animation or the
// active frame is written.
#pragma once

#include "qel/controls/WindowMessages.h"

#include <QWidget>

class CQelSliderEdit;
class CXColorButton;
class QCheckBox;
class QPushButton;
class QRadioButton;

class CGifCompressionPage : public QWidget, public CMessageTarget {
    Q_OBJECT
public:
    // The controls show the current document's settings.
    explicit CGifCompressionPage(QWidget* parent = nullptr);
    // The controls show the current document's settings and the program's export choice again.
    void ShowSettings();

    // The edits' WM_EDIT_VALUE_CHANGED: 1133 colours count, 1134 dither intensity.
    LRESULT deliver(UINT msg, WPARAM wParam, LPARAM lParam) override;

    void OnMatteColor(COLORREF colour);
    void OnDither();
    void OnOldBrowser();
    void OnDefaultSetting();
    void OnWholeAnimation();
    void OnActiveFrame();

private:
    void EnableIntensity(bool enable);

    CQelSliderEdit* m_pColors;
    QCheckBox* m_pDither;
    CQelSliderEdit* m_pIntensity;
    CXColorButton* m_pMatte;
    QCheckBox* m_pOldBrowser;
    QRadioButton* m_pWhole;
    QRadioButton* m_pActive;
    QPushButton* m_pDefault;
};
