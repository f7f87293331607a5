// The editing view's object commands through the command router: the stacking example,
// duplicate, delete with its question, copy and paste (a foreign 24-bit bitmap, a clipboard that
// refuses), combine, flatten, text, images from the file chooser and the colour picks.
#include "EditViewSupport.h"

#include "common/QtTestRegistry.h"
#include "model/element/ShapeElement.h"
#include "model/limits/DocLimits.h"
#include "model/project/ClipboardTransfer.h"
#include "platform/Clipboard.h"
#include "qel/controls/XColorButton.h"
#include "shell/EditBannerFrameWnd.h"
#include "shell/PaintToolsToolbar.h"
#include "shell/ProgressStatusBar.h"
#include "shell/QtClipboard.h"
#include "widgets/CommandIds.h"
#include "widgets/FileChooser.h"

#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTemporaryDir>

namespace {

// A packed 24-bit bottom-up DIB of w x h pixels of one colour, as a screen capture comes.
std::vector<BYTE> SolidDib24(int w, int h, BYTE r, BYTE g, BYTE b) {
    // Rows are padded to 4 bytes: 7 pixels take 21 bytes and are stored in 24, so a 7 x 3 bitmap
    // has 40 + 3 * 24 = 112 bytes.
    const int stride = (w * 3 + 3) & ~3;
    std::vector<BYTE> bytes(40 + size_t(stride) * h, 0);
    // Writes the value low byte first, as the header stores it.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = BYTE(v >> (8 * i));
    };
    put32(0, 40);
    put32(4, uint32_t(w));
    put32(8, uint32_t(h));
    // Planes and depth are 16-bit fields whose high bytes stay zero. The zeros in the rest of the
    // header mean no compression and no colour table, so the pixels start right at byte 40.
    bytes[12] = 1;
    bytes[14] = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Pixels are stored as blue, green, red.
            BYTE* p = &bytes[40 + size_t(y) * stride + size_t(x) * 3];
            p[0] = b;
            p[1] = g;
            p[2] = r;
        }
    return bytes;
}

// What another program offers on the clipboard, counting the questions put to it: each is a
// wait on that program, up to the window system's limit when it does not answer.
class CCountedOwnerData : public QMimeData {
public:
    QStringList offered;
    // Mutable because the QMimeData functions that count are const.
    mutable int questions = 0;

    QStringList formats() const override {
        ++questions;
        return offered;
    }
    bool hasFormat(const QString& type) const override {
        ++questions;
        return offered.contains(type);
    }

protected:
    // Asking for the data itself counts as a question too and yields an invalid value, so an
    // update that fetched the contents just to set the command's state would show up in the count.
    QVariant retrieveData(const QString&, QMetaType) const override {
        ++questions;
        return {};
    }
};

// Null when the content is not a shape. The callers use the result unchecked, as they pass only
// items made by AddBox.
CShapeElement* ShapeOf(CObjItem* item) {
    return dynamic_cast<CShapeElement*>(item->GetObject()->GetContent());
}

} // namespace

// Each test builds its own CEditViewSession, so banner, selection and undo steps start fresh.
// Commands go through the router as from a menu, and the results are read from the frame's object
// list, whose tail is the topmost object.
class ObjectCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void moveToFrontExampleAndItsUndo() {
        CEditViewSession s;
        CObjItem *a = s.AddBox(0, 0, 5, 5), *b = s.AddBox(10, 0, 5, 5);
        CObjItem *c = s.AddBox(20, 0, 5, 5), *d = s.AddBox(30, 0, 5, 5);
        s.Frame()->m_SelList.AddTail(a);
        s.Frame()->m_SelList.AddTail(c);
        s.Command(ID_MOVE_TO_FRONT);
        // Listed from bottom to top. With a and c selected, a passes b and c passes d; the two do
        // not both end up above d, and they keep their order.
        QCOMPARE(s.Items(), (std::vector<CObjItem*>{b, a, d, c}));
        QCOMPARE(s.UndoText(), std::string("Undo Move to Front"));
        // Undoing also takes the step off the count, which is why zero is expected further down
        // after the refused move.
        s.Doc()->OnEditUndo();
        QCOMPARE(s.Items(), (std::vector<CObjItem*>{a, b, c, d}));
        // On top already: said so, nothing recorded.
        SMessageLog messages;
        // Leaves d as the sole selected object, since a selected object with another above it
        // could still move.
        s.Frame()->m_SelList.ReleaseAll();
        s.Frame()->m_SelList.AddTail(d);
        s.Command(ID_MOVE_FORWARD);
        QCOMPARE(messages.texts,
                 std::vector<std::string>{"The selected object(s) are already in front!"});
        QCOMPARE(s.UndoCount(), 0);
    }

    void commandsAreEnabledByTheSelection() {
        CEditViewSession s;
        CObjItem* a = s.AddBox(0, 0, 5, 5);
        CObjItem* b = s.AddBox(10, 0, 5, 5);
        const UINT needOne[] = {ID_EDIT_COPY,      ID_EDIT_CUT,          ID_EDIT_CLEAR,
                                ID_DELETE_OBJECTS, ID_DUPLICATE_OBJECTS, ID_MOVE_TO_FRONT,
                                ID_MOVE_FORWARD,   ID_MOVE_TO_BACK,      ID_MOVE_BACKWARD};
        for (UINT id : needOne)
            QVERIFY2(!s.Router().Query(id).IsEnabled(), qPrintable(QString::number(id)));
        // Flattening works on the whole frame, so objects on it are enough and no selection is
        // needed.
        QVERIFY(s.Router().Query(ID_MAKE_FRAME_SINGLE_OBJECT).IsEnabled());
        s.Frame()->m_SelList.AddTail(a);
        // Query works out the state when asked, so the changed selection counts without a refresh
        // of the menus in between.
        for (UINT id : needOne)
            QVERIFY2(s.Router().Query(id).IsEnabled(), qPrintable(QString::number(id)));
        // Combining needs at least two objects, and just a is selected so far.
        QVERIFY(!s.Router().Query(ID_COMBINE_OBJECTS).IsEnabled());
        s.Frame()->m_SelList.AddTail(b);
        QVERIFY(s.Router().Query(ID_COMBINE_OBJECTS).IsEnabled());
    }

    void duplicateOfTheTopGoesOnTopWithANewName() {
        CEditViewSession s;
        s.AddBox(0, 0, 5, 5);
        CObjItem* top = s.AddBox(10, 3, 8, 6);
        // A name without the default prefix, so that the check below can tell a newly made name
        // from a copied one.
        top->GetObject()->m_strName = "Top";
        s.Frame()->m_SelList.AddTail(top);
        s.Command(ID_DUPLICATE_OBJECTS);
        CObjItem* copy = s.Frame()->m_ObjList.GetTail();
        QVERIFY(copy != top);
        QCOMPARE(s.Items()[1], top);
        // The copy lies exactly over its original, with no offset.
        QCOMPARE(copy->m_nX, 10);
        QCOMPARE(copy->m_nY, 3);
        // Searching backwards from position 0 can match only at the start, so this tests for the
        // prefix; the rest of the name is left open.
        QVERIFY(copy->GetObject()->m_strName.rfind("Shape - ", 0) == 0);
        // The selection passes from the original to the copy, so a following command acts on the
        // copy.
        QCOMPARE(s.Selection(), std::vector<CObjItem*>{copy});
        QCOMPARE(s.UndoText(), std::string("Undo Duplicate Object(s)"));
    }

    void deleteAsksFirst() {
        CEditViewSession s;
        CObjItem* a = s.AddBox(0, 0, 5, 5);
        s.Frame()->m_SelList.AddTail(a);
        {
            // Answers No to the question and records its text. The block ends this log before the
            // one that answers Yes takes over.
            SMessageLog no(IDNO);
            s.Command(ID_EDIT_CLEAR);
            QCOMPARE(no.texts, std::vector<std::string>{
                                   "Are you sure you want to delete the selected object(s)?"});
        }
        QCOMPARE(s.Frame()->m_ObjList.GetCount(), 1);
        QCOMPARE(s.UndoCount(), 0);
        SMessageLog yes(IDYES);
        // The other delete command, which must ask and record its undo step just as ID_EDIT_CLEAR
        // does.
        s.Command(ID_DELETE_OBJECTS);
        QVERIFY(s.Frame()->m_ObjList.IsEmpty());
        QCOMPARE(s.UndoText(), std::string("Undo Delete"));
    }

    void copyPasteAndACutTheClipboardRefuses() {
        CEditViewSession s;
        SLocalClipboard local;
        SMessageLog yes(IDYES);
        CObjItem* a = s.AddBox(4, 6, 10, 10);
        s.Frame()->m_SelList.AddTail(a);
        s.Command(ID_EDIT_COPY);
        s.Command(ID_EDIT_PASTE);
        QCOMPARE(s.Frame()->m_ObjList.GetCount(), 2);
        CObjItem* pasted = s.Frame()->m_ObjList.GetTail();
        // Pasted objects keep the place they were copied from.
        QCOMPARE(pasted->m_nX, 4);
        QCOMPARE(s.Selection(), std::vector<CObjItem*>{pasted});
        QCOMPARE(s.UndoText(), std::string("Undo Paste"));

        // The clipboard is held by another program: the cut deletes nothing.
        local.clipboard.SetBusy(true);
        s.Command(ID_EDIT_CUT);
        QCOMPARE(s.Frame()->m_ObjList.GetCount(), 2);
        // The log has been running since the start of the test, so the copy, the paste and the
        // refused cut have put up a single message between them.
        QCOMPARE(yes.texts.size(), size_t(1));
        // The one step is the paste; a cut that fails to reach the clipboard must not record
        // anything.
        QCOMPARE(s.UndoCount(), 1);
        local.clipboard.SetBusy(false);
        s.Command(ID_EDIT_CUT);
        QCOMPARE(s.Frame()->m_ObjList.GetCount(), 1);
        // A cut is recorded under the same name as a delete. It took the pasted object, which was
        // still selected.
        QCOMPARE(s.UndoText(), std::string("Undo Delete"));
    }

    // Objects copied in a second instance of the program: Edit > Paste, grey while the
    // clipboard offered nothing, lights up and Ctrl+V pastes them.
    void aCopyInAnotherInstancePastes() {
        CEditViewSession s;
        s.Frame()->m_SelList.AddTail(s.AddBox(4, 6, 10, 10));
        const UINT format = GetVantoraClipboardFormat();
        // The block as the other instance copies it.
        IClipboard* program = GetClipboard();
        std::vector<BYTE> block;
        {
            // Catches the copy in memory, away from the system clipboard. The block leaves this
            // scope as plain bytes, just as another process would hand it over.
            SLocalClipboard elsewhere;
            s.Command(ID_EDIT_COPY);
            block = elsewhere.clipboard.GetData(format).value_or(std::vector<BYTE>());
        }
        SetClipboardHook(program);
        QVERIFY(!block.empty());
        // Starts from an empty system clipboard, so that Paste is grey first and its lighting up
        // can be seen.
        QGuiApplication::clipboard()->clear();
        s.Router().UpdateCommandUi();
        QAction* paste = s.Router().Action(ID_EDIT_PASTE);
        QVERIFY(!paste->isEnabled());

        // A second object writing to the system clipboard plays the other instance; the program's
        // own clipboard object has to notice the change by itself.
        CQtClipboard secondInstance;
        QVERIFY(secondInstance.SetData(format, block));
        s.Router().UpdateCommandUi();
        QVERIFY(paste->isEnabled());
        // The key reaches the Paste shortcut only in an active window.
        s.Session().Frame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.Session().Frame()));
        QTest::keyClick(s.View(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(s.Frame()->m_ObjList.GetCount(), 2);
        QCOMPARE(s.UndoText(), std::string("Undo Paste"));
        // The system clipboard outlives this test, so the objects are taken off it again.
        QGuiApplication::clipboard()->clear();
    }

    // Paste follows what the clipboard's owner offers, asked in one question however many
    // updates and menus come, and asked again only once the clipboard changes; an owner that
    // does not answer (nothing offered) is not asked again either.
    void pasteAsksTheClipboardOncePerChange() {
        CEditViewSession s;
        // The type under which the program's own objects appear among the offered formats.
        const QString objects = PrivateFormatMimeType(GetVantoraClipboardFormat());
        const struct {
            QStringList offered;
            bool paste;
        } cases[] = {{{}, false},
                     {{"text/plain", "UTF8_STRING"}, false},
                     {{"image/png", "application/x-qt-image"}, true},
                     {{objects}, true}};
        QAction* paste = s.Router().Action(ID_EDIT_PASTE);
        QMenu* edit = nullptr;
        // The Edit menu is found by the Paste action it contains, so the test does not depend on
        // its title or place.
        for (QAction* item : s.Session().Frame()->menuBar()->actions())
            if (item->menu() && item->menu()->actions().contains(paste))
                edit = item->menu();
        QVERIFY(edit);
        // Puts the program's clipboard back on any way out. A failed check returns from the middle
        // of the loop, and the hook would then point at a clipboard that no longer exists.
        struct SHookBack {
            IClipboard* program = GetClipboard();
            ~SHookBack() { SetClipboardHook(program); }
        } hookBack;
        for (const auto& c : cases) {
            CCountedOwnerData owner;
            owner.offered = c.offered;
            // The clipboard object asks this owner in place of the system's data. The owner is
            // declared first because it has to outlive the object that points to it.
            CQtClipboard clipboard([&owner] { return &owner; });
            SetClipboardHook(&clipboard);
            for (int i = 0; i < 3; ++i) {
                s.Router().UpdateCommandUi();
                QCOMPARE(paste->isEnabled(), c.paste);
            }
            // Opening the menu refreshes its commands, one more occasion on which the owner could
            // be asked again.
            edit->popup(QPoint(0, 0));
            QCOMPARE(paste->isEnabled(), c.paste);
            edit->hide();
            if (!c.paste)
                QVERIFY(!s.Router().Execute(ID_EDIT_PASTE));
            // Three updates, the opened menu and, where Paste is grey, the refused command have
            // cost one question together; the answer was kept, even an empty one.
            QCOMPARE(owner.questions, 1);
            // A real change of the system clipboard supplies the signal that drops the kept
            // answer. The offer still comes from the owner, so its text does not matter.
            QGuiApplication::clipboard()->setText(QStringLiteral("changed"));
            s.Router().UpdateCommandUi();
            s.Router().UpdateCommandUi();
            // The first update after the change asks again and the second uses the new answer,
            // hence two and not three.
            QCOMPARE(owner.questions, 2);
            // Before the end of the pass, because the clipboard and its owner are destroyed there.
            SetClipboardHook(hookBack.program);
        }
        QGuiApplication::clipboard()->clear();
    }

    void aForeignBitmapPastesAsAnOpaqueImageAtTheOrigin() {
        CEditViewSession s;
        SLocalClipboard local;
        // An odd width of 7 makes the rows padded, and three different channel values would reveal
        // swapped colours.
        local.clipboard.SetData(CF_DIB, SolidDib24(7, 3, 10, 200, 30));
        s.Command(ID_EDIT_PASTE);
        CObjItem* pasted = s.Frame()->m_ObjList.GetTail();
        QVERIFY(pasted);
        QCOMPARE(pasted->m_nX, 0);
        QCOMPARE(pasted->m_nY, 0);
        CDibObject* image = pasted->GetObject();
        QCOMPARE(image->m_nKind, int(CDibObject::kImage));
        QCOMPARE(image->GetWidth(), 7);
        QVERIFY(image->m_strName.rfind("Image - ", 0) == 0);
        const BYTE* px = image->GetBits();
        // The 24-bit source has no alpha, so the paste has to fill it in; left at zero, the
        // picture would be invisible.
        QCOMPARE(int(px[3]), 255);
        QCOMPARE(int(px[1]), 200);

        // Unreadable data: the message, nothing changed.
        SMessageLog messages;
        // Three bytes are too short even for the 40-byte header.
        local.clipboard.SetData(CF_DIB, {1, 2, 3});
        s.Command(ID_EDIT_PASTE);
        QCOMPARE(messages.texts,
                 std::vector<std::string>{"Pasting objects from the clipboard failed!"});
        QCOMPARE(s.Frame()->m_ObjList.GetCount(), 1);
    }

    void combineAndFlatten() {
        CEditViewSession s;
        CObjItem* a = s.AddBox(10, 10, 20, 20);
        // Overlaps a: a covers x 10 to 30 and b 25 to 45, so the combined object starts at 10 and
        // is 45 - 10 = 35 wide.
        CObjItem* b = s.AddBox(25, 15, 20, 20, RGB(0, 0, 200));
        CObjItem* c = s.AddBox(80, 10, 5, 5);
        s.Frame()->m_SelList.AddTail(a);
        s.Frame()->m_SelList.AddTail(b);
        s.Command(ID_COMBINE_OBJECTS);
        QCOMPARE(s.Frame()->m_ObjList.GetCount(), 2);
        // The combined object takes a place below c, which was above both of its parts.
        CObjItem* combined = s.Items()[0];
        QCOMPARE(s.Items()[1], c);
        QCOMPARE(combined->m_nX, 10);
        QCOMPARE(combined->GetObject()->GetWidth(), 35);
        QCOMPARE(s.UndoText(), std::string("Undo Combine as Single Object"));

        s.Command(ID_MAKE_FRAME_SINGLE_OBJECT);
        QCOMPARE(s.Frame()->m_ObjList.GetCount(), 1);
        // The flattened object has the banner's width. The objects themselves reach only from 10
        // to 85, which would give 75.
        QCOMPARE(s.Frame()->GetFirstItem()->GetObject()->GetWidth(), 200);
        s.Doc()->OnEditUndo();
        s.Doc()->OnEditUndo();
        // Two undo steps lead back through the flatten and the combine to the three separate
        // boxes.
        QCOMPARE(s.Frame()->m_ObjList.GetCount(), 3);
    }

    void aCombinePastTheLimitsChangesNothingAndSaysWhy() {
        CEditViewSession s;
        SMessageLog messages;
        CObjItem* a = s.AddBox(0, 10, 20, 20);
        // Far outside the banner: a combined object would have to reach from 0 to 40020, past the
        // longest side allowed.
        CObjItem* b = s.AddBox(40000, 10, 20, 20);
        s.Frame()->m_SelList.AddTail(a);
        s.Frame()->m_SelList.AddTail(b);
        s.Command(ID_COMBINE_OBJECTS);
        QCOMPARE(s.Items(), (std::vector<CObjItem*>{a, b}));
        QCOMPARE(s.UndoCount(), 0);
        // The reason appears in the status bar and not in a message box that would have to be
        // closed.
        QVERIFY(messages.texts.empty());
        QCOMPARE(s.Session().Frame()->GetStatusBar()->currentMessage(),
                 QString::fromStdString(DescribeLimit(ELimit::kSide)));
    }

    void aTextOnANarrowBannerIsCentredLeftOfIt() {
        CEditViewSession s(20, 100);
        // Another tool is chosen first, so that the mode of 0 at the end shows that adding the
        // text switched it back.
        s.Command(ID_POLYGON_TOOL);
        s.Command(ID_ADD_TEXT_OBJECT);
        CObjItem* text = s.Frame()->m_ObjList.GetTail();
        QVERIFY(text);
        QVERIFY(text->m_nX < 0);
        // The banner is just 20 wide, so the centred position is negative and must not be held at
        // 0. A text 60 wide would go to (20 - 60) / 2 = -20.
        QCOMPARE(text->m_nX, (20 - text->GetObject()->GetWidth()) / 2);
        QCOMPARE(s.Selection(), std::vector<CObjItem*>{text});
        QCOMPARE(s.UndoText(), std::string("Undo Add Text"));
        QCOMPARE(s.View()->GetMode(), 0);
    }

    void imagesComeThroughTheFileChooser() {
        CEditViewSession s;
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("dot.png"));
        QImage picture(6, 4, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(png));
        const QString junk = dir.filePath(QStringLiteral("junk.png"));
        QFile file(junk);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("no image");
        // Closed here so that the text is on disk when the command reads the file.
        file.close();

        // With no answers given, the chooser counts as cancelled; the answers are set later for
        // each further call.
        SFileAnswers files;
        SMessageLog messages;
        s.Command(ID_ADD_IMAGE_OBJECT); // cancelled
        QCOMPARE(files.requests.size(), size_t(1));
        // A reference into the list of requests, used up before the next command adds another
        // request and may move the elements.
        const FileChooserRequest& asked = files.requests[0];
        QCOMPARE(asked.caption, QStringLiteral("Add Image Object"));
        // The TIFF patterns are checked letter by letter: both extensions with their dots, and
        // below that none has lost its dot.
        QVERIFY(asked.filters.join(QLatin1Char(' ')).contains(QStringLiteral("*.tif *.tiff)")));
        QVERIFY(!asked.filters.join(QLatin1Char(' ')).contains(QStringLiteral(" *tiff")));
        files.answers = {junk};
        s.Command(ID_ADD_IMAGE_OBJECT);
        // One message in total: the cancelled chooser gave none and the unreadable file gave this
        // one.
        QCOMPARE(messages.texts.size(), size_t(1));
        QCOMPARE(s.UndoCount(), 0);
        files.answers = {png};
        s.Command(ID_ADD_IMAGE_OBJECT);
        QCOMPARE(s.Frame()->m_ObjList.GetCount(), 1);
        QCOMPARE(s.Frame()->GetFirstItem()->GetObject()->GetWidth(), 6);
        QCOMPARE(s.UndoText(), std::string("Undo Add Image Object"));
    }

    void colourPicksChangeSolidPaintsOnly() {
        CEditViewSession s;
        CObjItem* plain = s.AddBox(0, 0, 10, 10, RGB(1, 2, 3));
        CObjItem* unfilled = s.AddBox(20, 0, 10, 10);
        // Not filled but with a stroke of 2, the counterpart to the plain box: the fill pick is
        // checked on the one and the stroke pick on the other.
        ShapeOf(unfilled)->m_bFilled = 0;
        ShapeOf(unfilled)->m_dStrokeWidth = 2;
        CObjItem* gradient = s.AddBox(40, 0, 10, 10);
        ShapeOf(gradient)->m_FillPaint.m_nKind = RenderPaint::kGradient;
        for (CObjItem* item : {plain, unfilled, gradient})
            s.Frame()->m_SelList.AddTail(item);
        // The colours come from the paint toolbar's colour buttons.
        CPaintToolsToolbar* toolbar = FindComposeFrame(s.View())->GetPaintToolsToolbar();
        // Button 10 holds the fill colour and button 11 the stroke colour. The commands read the
        // colour from the button, so it has to be set first.
        toolbar->GetColorButton(10)->SetColor(RGB(9, 9, 9));
        s.Command(ID_PICK_FILLED_COLOR);
        QCOMPARE(s.Session().App().m_crFillColor, RGB(9, 9, 9));
        QCOMPARE(ShapeOf(plain)->m_FillPaint.m_crColor, RGB(9, 9, 9));
        // Three objects are selected, yet the pick makes a single undo step.
        QCOMPARE(s.UndoCount(), 1);
        QCOMPARE(s.UndoText(), std::string("Undo Modify Fill Color"));
        s.Command(ID_PICK_FILLED_COLOR); // nothing differs now
        QCOMPARE(s.UndoCount(), 1);
        toolbar->GetColorButton(11)->SetColor(RGB(7, 7, 7));
        s.Command(ID_PICK_STROKEN_COLOR);
        QCOMPARE(ShapeOf(unfilled)->m_StrokePaint.m_crColor, RGB(7, 7, 7));
        // The plain box was given no stroke here, so the picked stroke colour passes it by
        // although it is selected.
        QCOMPARE(ShapeOf(plain)->m_StrokePaint.m_crColor == RGB(7, 7, 7), false);
        QCOMPARE(s.UndoCount(), 2);
        s.Doc()->OnEditUndo();
        s.Doc()->OnEditUndo();
        // The first undo takes back the stroke pick and the second the fill pick, which brings the
        // box's first colour back.
        QCOMPARE(ShapeOf(plain)->m_FillPaint.m_crColor, RGB(1, 2, 3));
    }
};

VANTORA_QTEST(ObjectCommandsTest)
#include "ObjectCommandsTest.moc"
