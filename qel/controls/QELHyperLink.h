// A link: shows its text underlined and opens its address with the desktop's handler when
// clicked; it takes no keyboard focus, so no key opens it. Only mailto: and https: addresses are
// opened; any other is refused, so a link can never start a program or open a local file.
#pragma once

#include <QUrl>
#include <QWidget>

class CQELHyperLink : public QWidget {
    Q_OBJECT

public:
    explicit CQELHyperLink(QWidget* parent = nullptr, int id = 0);

    void SetDlgCtrlID(int id) { m_nID = id; }
    int GetDlgCtrlID() const { return m_nID; }

    void SetText(const QString& text);
    QString GetText() const { return m_strText; }
    // The address to open; while none is set, the text is the address.
    void SetURL(const QString& url);
    QString GetURL() const { return m_strURL.isEmpty() ? m_strText : m_strURL; }

    // Whether an address may be opened: a well-formed mailto: with a recipient, or https: with a
    // host.
    static bool IsAllowedURL(const QUrl& url);
    // Opens the address; false (nothing opened) when it is not allowed or the desktop fails.
    bool Open();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect TextRect() const;

    int m_nID = 0;
    QString m_strText;
    QString m_strURL;
    bool m_bPressed = false;
};
