#include "shell/ProgressStatusBar.h"

#include <QLabel>
#include <QProgressBar>

#include <algorithm>

// Pane 0: the text and, over the rest of the pane, the progress bar. Laid out by hand so that
// a begin places the bar at once, without waiting for a layout pass of the event loop.
class CProgressStatusBar::CPane : public QWidget {
public:
    CPane(CProgressStatusBar* owner) : QWidget(owner), m_pOwner(owner) {}

protected:
    void resizeEvent(QResizeEvent*) override { m_pOwner->Relayout(); }

private:
    CProgressStatusBar* m_pOwner;
};

CProgressStatusBar::CProgressStatusBar(QWidget* parent) : QStatusBar(parent) {
    m_pPane = new CPane(this);
    m_pText = new QLabel(QStringLiteral("Ready"), m_pPane);
    m_wndProgress = new QProgressBar(m_pPane);
    m_wndProgress->setTextVisible(false);
    m_wndProgress->setRange(0, 100);
    m_wndProgress->setValue(0);
    m_wndProgress->hide();
    m_pPane->setMinimumHeight(m_pText->sizeHint().height());
    addWidget(m_pPane, 1);
}

QString CProgressStatusBar::GetPaneText() const {
    return m_pText->text();
}

void CProgressStatusBar::SetPaneText(const QString& text) {
    // While a progress shows, the text is what its end brings back.
    if (m_bActive)
        m_strSavedText = text;
    if (!m_bActive || !m_bCaptionShown)
        m_pText->setText(text);
}

void CProgressStatusBar::BeginProgress(const std::string& caption) {
    // The text to bring back is the one shown before any progress, never a caption.
    if (!m_bActive) {
        m_strSavedText = m_pText->text();
        m_bActive = true;
    }
    if (!caption.empty()) {
        m_pText->setText(QString::fromStdString(caption));
        m_bCaptionShown = true;
    } else {
        m_bCaptionShown = false;
    }
    SetRange(m_nLower, m_nUpper);
    Relayout();
    m_pText->repaint();
}

void CProgressStatusBar::SetRange(int lower, int upper) {
    m_nLower = lower;
    m_nUpper = upper;
    // QProgressBar shows a busy animation for an empty range: a full bar stands in for it.
    if (upper > lower)
        m_wndProgress->setRange(lower, upper);
    else
        m_wndProgress->setRange(0, 1);
}

void CProgressStatusBar::SetProgressPos(int pos) {
    if (!m_bActive)
        return;
    const int value = m_nUpper > m_nLower ? std::clamp(pos, m_nLower, m_nUpper) : 1;
    const bool firstShow = m_wndProgress->isHidden();
    // Long loops report far more often than the bar can change: paint only what changed.
    if (!firstShow && value == m_wndProgress->value())
        return;
    m_wndProgress->setValue(value);
    if (firstShow) {
        m_wndProgress->show();
        Relayout();
    }
    // The event loop does not run until the operation ends: paint the two now, nothing else.
    m_wndProgress->repaint();
    if (firstShow)
        m_pText->repaint();
}

void CProgressStatusBar::EndProgress() {
    if (!m_bActive)
        return;
    m_bActive = false;
    m_bCaptionShown = false;
    m_wndProgress->hide();
    m_pText->setText(m_strSavedText);
    m_nLower = 0;
    m_nUpper = 100;
    SetRange(m_nLower, m_nUpper);
    m_wndProgress->setValue(0);
    Relayout();
}

void CProgressStatusBar::Relayout() {
    const QRect pane = m_pPane->rect();
    if (!m_bActive) {
        m_pText->setGeometry(pane);
        return;
    }
    QRect bar = pane.adjusted(1, 1, -1, -1);
    if (m_bCaptionShown) {
        const int textWidth = m_pText->fontMetrics().horizontalAdvance(m_pText->text());
        m_pText->setGeometry(pane.left(), pane.top(), textWidth + 2, pane.height());
        bar.setLeft(pane.left() + textWidth + 2);
    } else {
        m_pText->setGeometry(pane);
    }
    m_wndProgress->setGeometry(bar);
    m_wndProgress->raise();
}
