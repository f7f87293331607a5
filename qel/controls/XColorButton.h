// Colour button: shows a colour swatch; a click (or Space, F4, Alt+Down) drops a palette of
// colours, and the optional "other" entry under it opens the colour dialog (ColorChooser.h).
// Each colour the user picks, also the one already shown, is announced with colorPicked; colours
// set from code are not.
#pragma once

#include "platform/WinTypes.h"

#include <QAbstractButton>
#include <QPointer>

class CColorPopup;

class CXColorButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit CXColorButton(QWidget* parent = nullptr, int id = 0);

    void SetDlgCtrlID(int id) { m_nID = id; }
    int GetDlgCtrlID() const { return m_nID; }

    // COLORREF 0x00BBGGRR; the top byte is ignored.
    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_crColor; }

    // Adds (or, with enable false, removes) the entry under the palette that opens the colour
    // dialog, captioned `text` ("More...").
    void EnableOtherButton(const QString& text, bool enable = true);

    // Drops the palette below the button (does nothing while it is open).
    void ShowPalette();
    // The open palette window, else null.
    QWidget* PalettePopup() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void colorPicked(COLORREF color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class CColorPopup;
    void Pick(COLORREF color);
    void ChooseOther();

    int m_nID = 0;
    COLORREF m_crColor = 0;
    QString m_strOther;
    QPointer<CColorPopup> m_pPopup;
};
