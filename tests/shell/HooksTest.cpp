// The hooks the shell gives the model: message boxes, the system clipboard, the settings.
#include "ShellTestSupport.h"

#include "common/QtTestRegistry.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "model/object/ObjItemList.h"
#include "model/project/ClipboardBitmap.h"
#include "model/project/ClipboardTransfer.h"
#include "platform/BinaryIO.h"
#include "shell/MessageBoxHook.h"
#include "shell/QtClipboard.h"
#include "shell/SettingsProfile.h"
#include "widgets/DibImage.h"

#include <QClipboard>
#include <QMimeData>

namespace {

using Buttons = QMessageBox::StandardButtons;

// A packed 24-bit bottom-up DIB, 2 x 2: top row red, green; bottom row blue, white.
std::vector<BYTE> Dib24() {
    // A row is 2 pixels of 3 bytes, padded from 6 to 8 because DIB rows end on a multiple of four.
    // The zero fill supplies the padding and the header fields not set below.
    std::vector<BYTE> bytes(40 + 2 * 8, 0);
    // These are the byte offsets of BITMAPINFOHEADER: size at 0, width at 4, height at 8, planes
    // at 12, bit count at 14. The positive height is what makes the rows bottom-up.
    EncodeLE<DWORD>(40, &bytes[0]);
    EncodeLE<LONG>(2, &bytes[4]);
    EncodeLE<LONG>(2, &bytes[8]);
    EncodeLE<WORD>(1, &bytes[12]);
    EncodeLE<WORD>(24, &bytes[14]);
    const BYTE rows[2][6] = {{255, 0, 0, 255, 255, 255}, // bottom: blue, white (B, G, R)
                             {0, 0, 255, 0, 255, 0}};    // top: red, green
    for (int r = 0; r < 2; ++r)
        std::copy(rows[r], rows[r] + 6, bytes.begin() + 40 + r * 8);
    return bytes;
}

} // namespace

// Each test works on the hook object itself or installs it and calls the model's functions that go
// through it. The clipboard tests share the application's one clipboard, so each puts its own
// content there before it reads. Hooks installed with a pointer to a local object are taken out
// again before that object goes out of scope.
class HooksTest : public QObject {
    Q_OBJECT
private slots:
    void messageBoxFlagsChooseTheBox_data() {
        QTest::addColumn<UINT>("flags");
        QTest::addColumn<Buttons>("buttons");
        QTest::addColumn<QMessageBox::Icon>("icon");
        QTest::addColumn<QMessageBox::StandardButton>("defaultButton");
        QTest::newRow("OK") << MB_OK << Buttons(QMessageBox::Ok) << QMessageBox::NoIcon
                            << QMessageBox::Ok;
        QTest::newRow("error") << (MB_OK | MB_ICONSTOP) << Buttons(QMessageBox::Ok)
                               << QMessageBox::Critical << QMessageBox::Ok;
        QTest::newRow("save changes") << (MB_YESNOCANCEL | MB_ICONEXCLAMATION)
                                      << (QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
                                      << QMessageBox::Warning << QMessageBox::Yes;
        // The default button is counted in the order of the button set: the second of Yes and No
        // is No.
        QTest::newRow("question, second default")
            << (MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) << (QMessageBox::Yes | QMessageBox::No)
            << QMessageBox::Question << QMessageBox::No;
        QTest::newRow("OK, cancel, information")
            << (MB_OKCANCEL | MB_ICONINFORMATION) << (QMessageBox::Ok | QMessageBox::Cancel)
            << QMessageBox::Information << QMessageBox::Ok;
        QTest::newRow("abort, retry, ignore, third default")
            << (MB_ABORTRETRYIGNORE | MB_DEFBUTTON3)
            << (QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore)
            << QMessageBox::NoIcon << QMessageBox::Ignore;
        // Two buttons have no third, so the default falls back to the first one, Retry.
        QTest::newRow("retry, cancel, third default out of range")
            << (MB_RETRYCANCEL | MB_DEFBUTTON3) << (QMessageBox::Retry | QMessageBox::Cancel)
            << QMessageBox::NoIcon << QMessageBox::Retry;
        // 0xE lies in the bits that select the button set but names none of the sets; a lone OK
        // still lets the user close the box.
        QTest::newRow("unknown buttons")
            << UINT(0xE) << Buttons(QMessageBox::Ok) << QMessageBox::NoIcon << QMessageBox::Ok;
    }
    void messageBoxFlagsChooseTheBox() {
        QFETCH(UINT, flags);
        const MessageBoxLook look = MessageBoxLookFromFlags(flags);
        QTEST(look.buttons, "buttons");
        QTEST(look.icon, "icon");
        QTEST(look.defaultButton, "defaultButton");
    }

    void theButtonPressedIsTheAnswer() {
        // NoButton stands for a box that ends without a button press; it must count as Cancel and
        // never as consent.
        const std::pair<QMessageBox::StandardButton, int> answers[] = {
            {QMessageBox::Ok, IDOK},         {QMessageBox::Cancel, IDCANCEL},
            {QMessageBox::Abort, IDABORT},   {QMessageBox::Retry, IDRETRY},
            {QMessageBox::Ignore, IDIGNORE}, {QMessageBox::Yes, IDYES},
            {QMessageBox::No, IDNO},         {QMessageBox::NoButton, IDCANCEL}};
        for (const auto& [button, answer] : answers)
            QCOMPARE(MessageBoxAnswer(button), answer);

        CMessageBoxAnswerer boxes;
        // The answer is queued first because AfxMessageBox returns only once the box has been
        // answered.
        boxes.Queue(QMessageBox::No);
        QWidget parent;
        InstallMessageBoxHook(&parent);
        QCOMPARE(AfxMessageBox("Keep it?", MB_YESNOCANCEL), IDNO);
        // The hook was given the address of the local parent widget, so it is removed before that
        // widget is destroyed.
        RemoveMessageBoxHook();
        QCOMPARE(boxes.m_Texts, QStringList{"Keep it?"});
        QCOMPARE(boxes.m_Captions, QStringList{"Morlenta Vantora"});
    }

    void privateFormatsTravelUnderTheirName() {
        CQtClipboard clipboard;
        const UINT format = RegisterClipboardFormat("Morlenta Vantora");
        // This is the MIME type under which Qt carries a registered Windows format. The format's
        // name is quoted because it may contain spaces.
        QCOMPARE(PrivateFormatMimeType(format),
                 QStringLiteral("application/x-qt-windows-mime;value=\"Morlenta Vantora\""));
        // 0xFFFF is the last number of the range for registered formats. No name is registered for
        // it here, so there is no MIME type to build.
        QCOMPARE(PrivateFormatMimeType(0xC000 + 0x3FFF), QString());

        // The zero and the 255 in the block would be cut off or altered if it were handled as text
        // anywhere on the way.
        const std::vector<BYTE> block = {'V', 'T', 'B', ' ', 0, 1, 2, 255};
        QVERIFY(clipboard.SetData(format, block));
        QVERIFY(clipboard.IsFormatAvailable(format));
        QVERIFY(!clipboard.IsFormatAvailable(CF_DIB));
        QCOMPARE(clipboard.GetData(format).value(), block);
        // A format that is registered but not on the clipboard gives no value at all, which a
        // caller can tell from an empty block.
        const UINT other = RegisterClipboardFormat("Another Program");
        QVERIFY(!clipboard.IsFormatAvailable(other));
        QVERIFY(!clipboard.GetData(other).has_value());
    }

    void bitmapsTravelAsPacked32BitDibs() {
        CQtClipboard clipboard;
        QVERIFY(clipboard.SetData(CF_DIB, Dib24()));
        const QImage image = QGuiApplication::clipboard()->image();
        QCOMPARE(image.size(), QSize(2, 2));
        // Red is in the second stored row of the DIB but at the top of the image, so the rows were
        // turned over, and B, G, R was read in the right order.
        QCOMPARE(image.pixel(0, 0), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(1, 0), qRgb(0, 255, 0));
        QCOMPARE(image.pixel(0, 1), qRgb(0, 0, 255));

        // Back as a 32-bit DIB, under both bitmap formats.
        for (UINT format : {CF_DIB, CF_BITMAP}) {
            QVERIFY(clipboard.IsFormatAvailable(format));
            const std::vector<BYTE> dib = clipboard.GetData(format).value();
            // Offset 14 is the bit count. The 24-bit bitmap that went in comes out as 32-bit, so a
            // reader has to deal with one depth only.
            QCOMPARE(DecodeLE<WORD>(&dib[14]), WORD(32));
            QCOMPARE(DecodeLE<LONG>(&dib[8]), LONG(2)); // bottom-up
            // The first stored row is the bottom one: blue, white.
            const BYTE bottom[8] = {255, 0, 0, 255, 255, 255, 255, 255};
            // The pixels start right behind the 40-byte header. Each takes 4 bytes with alpha 255,
            // so a row of two fills 8 bytes and needs no padding.
            QVERIFY(std::equal(bottom, bottom + 8, dib.begin() + 40));
            QCOMPARE(ImageFromPackedDib(dib).pixel(1, 0), qRgb(0, 255, 0));
        }

        // A malformed bitmap is refused and the clipboard keeps its image.
        std::vector<BYTE> broken = Dib24();
        // The header stays whole and still promises 2 x 2 pixels, 16 bytes, but only 4 bytes
        // follow it.
        broken.resize(44);
        QVERIFY(!clipboard.SetData(CF_DIB, broken));
        // The old image survives only if SetData checks the block before it touches the clipboard.
        QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(2, 2));
    }

    // Another program's image pastes as an image object of its size, transparency kept.
    void anotherProgramsImagePastes() {
        CQtClipboard clipboard;
        // IsPasteAvailable and PasteClipboardBitmap take no clipboard argument; they reach this
        // one through the hook.
        SetClipboardHook(&clipboard);
        QImage image(3, 2, QImage::Format_ARGB32);
        image.fill(qRgba(10, 20, 30, 255));
        image.setPixel(2, 1, qRgba(200, 100, 50, 128));
        QGuiApplication::clipboard()->setImage(image);
        QVERIFY(IsPasteAvailable());
        const std::vector<BYTE> dib = clipboard.GetData(CF_DIB).value();
        // The decoded image reads as opaque, so the kept alpha is checked in the raw bytes: 40 + 4
        // * 2 + 3 = 51. Pixel (2, 1) is in the bottom row, which is stored first.
        QCOMPARE(ImageFromPackedDib(dib).pixel(2, 1), qRgb(200, 100, 50));
        QCOMPARE(dib[40 + 4 * 2 + 3], BYTE(128)); // bottom row, third pixel's alpha
        CObjItemList items;
        QVERIFY(PasteClipboardBitmap(items));
        QCOMPARE(int(items.GetCount()), 1);
        const BITMAPINFOHEADER* pasted = items.GetHead()->GetObject()->GetBitmap();
        QCOMPARE(int(pasted->biWidth), 3);
        QCOMPARE(int(pasted->biHeight), 2);
        // The pasted header belongs to an object in this list, so it is not to be used after this
        // call.
        items.ReleaseAll();
        SetClipboardHook(nullptr);
        QGuiApplication::clipboard()->clear();
    }

    void theSettingsProfileKeepsSectionsAsGroups() {
        CTempSettings settings;
        {
            // The profile is destroyed at the end of this block, so the values read afterwards
            // must come from the stored settings.
            CSettingsProfile profile;
            QVERIFY(profile.WriteProfileInt("Default", "UndoMaxTimes", 7));
            // The path holds a space and a non-ASCII letter, so the round trip also checks that
            // the text encoding is kept.
            QVERIFY(profile.WriteProfileString("Recent File List", "File1", "/tmp/ä b.vtb"));
            QVERIFY(profile.WriteProfileInt("XWorkspace", "Bars", 1));
            profile.DeleteSection("XWorkspace");
        }
        auto stored = CTempSettings::Open();
        QCOMPARE(stored->value("Default/UndoMaxTimes").toInt(), 7);
        QCOMPARE(stored->childGroups().contains("XWorkspace"), false);
        CSettingsProfile profile;
        QCOMPARE(profile.GetProfileString("Recent File List", "File1", ""),
                 std::string("/tmp/ä b.vtb"));
        QCOMPARE(profile.GetProfileInt("Default", "Missing", 5), 5);
        stored->setValue("Default/Colour", "0x318DEF");
        // Without the sync the value could still be held in this object and the profile would not
        // see it.
        stored->sync();
        // The key exists, but its text is not a plain decimal number, so the caller's default 9
        // comes back rather than 0.
        QCOMPARE(profile.GetProfileInt("Default", "Colour", 9), 9);
    }
};

VANTORA_QTEST(HooksTest)
#include "HooksTest.moc"
