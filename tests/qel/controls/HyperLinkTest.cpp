/*
 * Clicks on a link label and checks which addresses it passes on. Each test creates a CUrlCatcher
 * before the first event, and opened addresses are then read from its list in the order they came.
 * An address has to pass a check of its scheme and its content before a click opens it, and only a
 * full click with the mouse counts.
 */
#include "common/QtTestRegistry.h"

#include "common/UrlCatcher.h"
#include "qel/controls/QELHyperLink.h"

#include <QTest>

class HyperLinkTest : public QObject {
    Q_OBJECT

private slots:
    void clickOpensOnlyMailAndSecureWeb_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://example.com/" << true;
        QTest::newRow("mailto") << "mailto:sales@example.com" << true;
        // Schemes are compared without regard to case. QUrl also lower-cases scheme and host, so
        // both sides of the later comparison agree.
        QTest::newRow("upper-case scheme") << "HTTPS://EXAMPLE.COM/" << true;
        QTest::newRow("blanks around") << "  https://example.com/  " << true;
        QTest::newRow("plain http") << "http://example.com/" << false;
        QTest::newRow("local file") << "file:///etc/passwd" << false;
        QTest::newRow("ftp") << "ftp://example.com/" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("data") << "data:text/html,hi" << false;
        // The scheme alone is not enough: three slashes leave the host empty. The next row lacks a
        // recipient in the same way.
        QTest::newRow("https without host") << "https:///path" << false;
        QTest::newRow("mailto without recipient") << "mailto:" << false;
        QTest::newRow("no scheme") << "example.com" << false;
        QTest::newRow("empty") << "" << false;
    }
    void clickOpensOnlyMailAndSecureWeb() {
        QFETCH(QString, url);
        QFETCH(bool, opens);
        CUrlCatcher catcher;
        QWidget dialog;
        auto* link = new CQELHyperLink(&dialog, 1503);
        link->SetText("Sales");
        link->SetURL(url);
        // Sized after the text is set, because the click aims at the middle of the rectangle.
        link->resize(link->sizeHint());
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        QCOMPARE(catcher.m_Urls.size(), opens ? 1 : 0);
        if (opens)
            QCOMPARE(catcher.m_Urls[0], QUrl(url.trimmed()));
    }

    // The first click uses the text as address; once SetURL has been called, that address wins and
    // the text is mere caption.
    void textIsTheAddressUntilOneIsSet() {
        CUrlCatcher catcher;
        CQELHyperLink link;
        link.SetText("https://example.org/");
        link.resize(link.sizeHint());
        QTest::mouseClick(&link, Qt::LeftButton, {}, link.rect().center());
        link.SetURL("mailto:support@example.org");
        QTest::mouseClick(&link, Qt::LeftButton, {}, link.rect().center());
        QCOMPARE(catcher.m_Urls,
                 (QList<QUrl>{QUrl("https://example.org/"), QUrl("mailto:support@example.org")}));
    }

    // Keys belong to the dialog: Return must reach its default button, not open a mail.
    void keysOpenNothing() {
        CUrlCatcher catcher;
        CQELHyperLink link;
        link.SetText("Sales");
        link.SetURL("mailto:sales@example.org");
        // Without focus the link gets no keys from a user. The loop below sends them straight to
        // it all the same, to show that it would not act on them either.
        QCOMPARE(link.focusPolicy(), Qt::NoFocus);
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
            QTest::keyClick(&link, key);
        QVERIFY(catcher.m_Urls.isEmpty());
    }

    void releaseOutsideTheLinkOpensNothing() {
        CUrlCatcher catcher;
        CQELHyperLink link;
        link.SetText("Home");
        link.SetURL("https://example.org/");
        link.resize(link.sizeHint());
        QTest::mousePress(&link, Qt::LeftButton, {}, link.rect().center());
        // Goes to the link, which took the press, but lies 20 pixels past its right edge. Dragging
        // off before letting go thus cancels the click.
        QTest::mouseRelease(&link, Qt::LeftButton, {}, QPoint(link.width() + 20, 0));
        QVERIFY(catcher.m_Urls.isEmpty());
    }
};

VANTORA_QTEST(HyperLinkTest)
#include "HyperLinkTest.moc"
