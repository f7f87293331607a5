// Stands in for the desktop while it lives: the addresses the program asks it to open are kept,
// and nothing is really opened.
#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

class CUrlCatcher : public QObject {
    Q_OBJECT
public:
    CUrlCatcher() {
        for (const char* scheme : kSchemes)
            QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    ~CUrlCatcher() override {
        for (const char* scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> m_Urls;

public slots:
    void Open(const QUrl& url) { m_Urls << url; }

private:
    // Every scheme a link or a help command might try, the refused ones included.
    static constexpr const char* kSchemes[] = {"https", "http",       "mailto", "file",
                                               "ftp",   "javascript", "data"};
};
