#include "ControlTestUtil.h"
#include "common/QtTestRegistry.h"

#include "dib/Compositing.h"

#include <QPointer>
#include <QTest>

#include <cstring>
#include <memory>

namespace {

// A bar-like owner: the class a page looks for above itself.
class CBarOwner : public CRecordingOwner {
public:
    using CRecordingOwner::CRecordingOwner;
};

// Bar > plain > page > plain > plain > control: a control's report stops at the page, a page's
// report to its bar skips the plain windows between them.
struct Chain {
    CBarOwner bar;
    QWidget* plainAbovePage = new QWidget(&bar);
    CRecordingOwner* page = new CRecordingOwner(plainAbovePage);
    QWidget* group = new QWidget(page);
    QWidget* inner = new QWidget(group);
    QWidget* control = new QWidget(inner);
};

} // namespace

class MessageDeliveryTest : public QObject {
    Q_OBJECT

private slots:
    void firstTargetUpTheChainReceivesTheMessage() {
        Chain chain;
        chain.page->result = 7;
        const LRESULT r = SendToParentTarget(chain.control, WM_EDIT_VALUE_CHANGED, 1048, -25);
        QCOMPARE(r, LRESULT(7));
        QCOMPARE(chain.page->log, (std::vector<Delivery>{{WM_EDIT_VALUE_CHANGED, 1048, -25}}));
        QVERIFY(chain.bar.log.empty());
    }

    void ancestorOfAClassSkipsOtherTargets() {
        Chain chain;
        QCOMPARE(FindAncestor<CBarOwner>(chain.control), &chain.bar);
        // The search starts above the sender: a bar asking for a bar finds none.
        QCOMPARE(FindAncestor<CBarOwner>(&chain.bar), nullptr);
        SendToAncestor<CBarOwner>(chain.page, WM_GRADIENT_CHANGED, 2, 45);
        QCOMPARE(chain.bar.log, (std::vector<Delivery>{{WM_GRADIENT_CHANGED, 2, 45}}));
        QVERIFY(chain.page->log.empty());
    }

    void withoutATargetNothingIsDelivered() {
        QWidget top;
        auto* control = new QWidget(&top);
        QCOMPARE(SendToParentTarget(control, WM_ANGLE_CHANGED, 1054, 1), LRESULT(0));
        QCOMPARE(SendToWidget(&top, WM_ANGLE_CHANGED, 1054, 1), LRESULT(0));
        QCOMPARE(SendToParentTarget(nullptr, WM_ANGLE_CHANGED, 1054, 1), LRESULT(0));
    }

    void postedImageArrivesLaterAsACopy() {
        CRecordingOwner owner;
        DibPtr original(CreateSolidDib(3, 2, RGB(10, 20, 30), 200));
        QVERIFY(original);
        const size_t size = GetDibTotalSize(original.get());
        std::vector<BYTE> received;
        owner.onDeliver = [&](UINT, WPARAM, LPARAM lParam) {
            const auto* dib = reinterpret_cast<const BITMAPINFOHEADER*>(lParam);
            const auto* bytes = reinterpret_cast<const BYTE*>(dib);
            received.assign(bytes, bytes + GetDibTotalSize(dib));
        };
        PostImageToWidget(&owner, WM_IMAGE_ITEM_PICKED, 42203, DibPtr(CopyDib(original.get())));
        QVERIFY(owner.log.empty()); // posted, not sent
        QTRY_COMPARE(owner.log.size(), size_t(1));
        QCOMPARE(owner.log[0].msg, WM_IMAGE_ITEM_PICKED);
        QCOMPARE(owner.log[0].wParam, WPARAM(42203));
        QCOMPARE(received.size(), size);
        QVERIFY(std::memcmp(received.data(), original.get(), size) == 0);
    }

    void postToADestroyedTargetIsDropped() {
        auto owner = std::make_unique<CRecordingOwner>();
        bool delivered = false;
        owner->onDeliver = [&](UINT, WPARAM, LPARAM) { delivered = true; };
        PostImageToWidget(owner.get(), WM_IMAGE_ITEM_PICKED, 1, DibPtr(CreateTransparentDib(4, 4)));
        owner.reset();
        QTest::qWait(20);
        QVERIFY(!delivered); // and the sanitizers see the image freed, not leaked or reused
    }
};

VANTORA_QTEST(MessageDeliveryTest)
#include "MessageDeliveryTest.moc"
