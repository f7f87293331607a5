#include "common/QtTestRegistry.h"

#include "qel/controls/QELHyperLink.h"

#include <QDesktopServices>
#include <QTest>

namespace {

// Stands in for the desktop: every scheme a link might try is caught here, so nothing is
// really opened.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    static inline const char* const kSchemes[] = {"https", "http",       "mailto", "file",
                                                  "ftp",   "javascript", "data"};

    UrlCatcher() {
        for (const char* scheme : kSchemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~UrlCatcher() override {
        for (const char* scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }
};

} // namespace

class HyperLinkTest : public QObject {
    Q_OBJECT

private slots:
    void clickOpensOnlyMailAndSecureWeb_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://example.com/" << true;
        QTest::newRow("mailto") << "mailto:sales@example.com" << true;
        QTest::newRow("upper-case scheme") << "HTTPS://EXAMPLE.COM/" << true;
        QTest::newRow("blanks around") << "  https://example.com/  " << true;
        QTest::newRow("plain http") << "http://example.com/" << false;
        QTest::newRow("local file") << "file:///etc/passwd" << false;
        QTest::newRow("ftp") << "ftp://example.com/" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("data") << "data:text/html,hi" << false;
        QTest::newRow("https without host") << "https:///path" << false;
        QTest::newRow("mailto without recipient") << "mailto:" << false;
        QTest::newRow("no scheme") << "example.com" << false;
        QTest::newRow("empty") << "" << false;
    }
    void clickOpensOnlyMailAndSecureWeb() {
        QFETCH(QString, url);
        QFETCH(bool, opens);
        UrlCatcher catcher;
        QWidget dialog;
        auto* link = new CQELHyperLink(&dialog, 1503);
        link->SetText("Sales");
        link->SetURL(url);
        link->resize(link->sizeHint());
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        QCOMPARE(catcher.opened.size(), opens ? 1 : 0);
        if (opens)
            QCOMPARE(catcher.opened[0], QUrl(url.trimmed()));
    }

    void textIsTheAddressUntilOneIsSet() {
        UrlCatcher catcher;
        CQELHyperLink link;
        link.SetText("https://example.org/");
        link.resize(link.sizeHint());
        QTest::mouseClick(&link, Qt::LeftButton, {}, link.rect().center());
        link.SetURL("mailto:support@example.org");
        QTest::mouseClick(&link, Qt::LeftButton, {}, link.rect().center());
        QCOMPARE(catcher.opened,
                 (QList<QUrl>{QUrl("https://example.org/"), QUrl("mailto:support@example.org")}));
    }

    // Keys belong to the dialog: Return must reach its default button, not open a mail.
    void keysOpenNothing() {
        UrlCatcher catcher;
        CQELHyperLink link;
        link.SetText("Sales");
        link.SetURL("mailto:sales@example.org");
        QCOMPARE(link.focusPolicy(), Qt::NoFocus);
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
            QTest::keyClick(&link, key);
        QVERIFY(catcher.opened.isEmpty());
    }

    void releaseOutsideTheLinkOpensNothing() {
        UrlCatcher catcher;
        CQELHyperLink link;
        link.SetText("Home");
        link.SetURL("https://example.org/");
        link.resize(link.sizeHint());
        QTest::mousePress(&link, Qt::LeftButton, {}, link.rect().center());
        QTest::mouseRelease(&link, Qt::LeftButton, {}, QPoint(link.width() + 20, 0));
        QVERIFY(catcher.opened.isEmpty());
    }
};

VANTORA_QTEST(HyperLinkTest)
#include "HyperLinkTest.moc"
