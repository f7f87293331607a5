/*
 * Gives a QTextEdit the format and selection calls of a rich edit control, measured in twips (a
 * twentieth of a point). ToCharFormat and Apply translate between CHARFORMAT2 and Qt's formats,
 * and the format getters and setters work through them. The selection lives in the text cursor, or
 * in m_Hidden while it is hidden or waiting to be shown, so code here asks Selection() for it. A
 * change of the document queues FitMovedLetters, which makes room for raised and lowered letters;
 * paintEvent redraws those that a selection would cut off. Positions count a paragraph mark as one
 * character.
 */
#include "properties/QtRichEdit.h"

#include "model/text/TextChange.h"
#include "model/text/TextContent.h"
#include "platform/FontTypes.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// What QTextCharFormat has no field for, kept exactly as the rich edit's format gives it.
constexpr int kSizeProperty = QTextFormat::UserProperty + 1;    // twips
constexpr int kOffsetProperty = QTextFormat::UserProperty + 2;  // twips, positive raises
constexpr int kCharSetProperty = QTextFormat::UserProperty + 3; // LOGFONT character set
constexpr int kOutlineProperty = QTextFormat::UserProperty + 4; // the outline effect

// The mask ToCharFormat starts from; a mixed selection then loses the bits of the fields that
// differ.
constexpr DWORD kAllFields = CFM_FACE | CFM_SIZE | CFM_OFFSET | CFM_SPACING | CFM_CHARSET |
                             CFM_BOLD | CFM_ITALIC | CFM_OUTLINE;

QString FaceOf(const QTextCharFormat& f, const QFont& base) {
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty())
        return families.front();
    return base.family();
}

LONG SizeOf(const QTextCharFormat& f, const QFont& base) {
    // The stored twips come first because the point size is raised to at least 1 for display: a
    // height of 10 twips is shown at 1 point but still read back as 10.
    if (f.hasProperty(kSizeProperty))
        return f.intProperty(kSizeProperty);
    const double points =
        f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : base.pointSizeF();
    // Text without a stored size is converted from points, so 12.5 points give 250.
    return LONG(std::lround(points * 20));
}

CHARFORMAT2 ToCharFormat(const QTextCharFormat& f, const QFont& base) {
    CHARFORMAT2 cf;
    cf.dwMask = kAllFields;
    SetFaceName(cf, FaceOf(f, base).toStdString());
    cf.yHeight = SizeOf(f, base);
    cf.yOffset = f.intProperty(kOffsetProperty);
    // Only absolute spacing can be expressed in twips; percentage spacing is not reported. The
    // clamp keeps a large value from wrapping in the 16-bit field.
    if (f.hasProperty(QTextFormat::FontLetterSpacing) &&
        f.fontLetterSpacingType() == QFont::AbsoluteSpacing)
        cf.sSpacing = SHORT(std::clamp<long>(std::lround(f.fontLetterSpacing() * 20),
                                             std::numeric_limits<SHORT>::min(),
                                             std::numeric_limits<SHORT>::max()));
    cf.bCharSet =
        f.hasProperty(kCharSetProperty) ? BYTE(f.intProperty(kCharSetProperty)) : DEFAULT_CHARSET;
    // Qt has a scale of weights where CHARFORMAT2 has one bit: Medium still counts as regular,
    // DemiBold and above as bold.
    if (f.fontWeight() > QFont::Medium)
        cf.dwEffects |= CFE_BOLD;
    if (f.fontItalic())
        cf.dwEffects |= CFE_ITALIC;
    if (f.boolProperty(kOutlineProperty))
        cf.dwEffects |= CFE_OUTLINE;
    return cf;
}

// The fields in which two formats differ, as mask bits.
DWORD Differences(const CHARFORMAT2& a, const CHARFORMAT2& b) {
    DWORD bits = 0;
    if (std::strncmp(a.szFaceName, b.szFaceName, sizeof a.szFaceName) != 0)
        bits |= CFM_FACE;
    if (a.yHeight != b.yHeight)
        bits |= CFM_SIZE;
    if (a.yOffset != b.yOffset)
        bits |= CFM_OFFSET;
    if (a.sSpacing != b.sSpacing)
        bits |= CFM_SPACING;
    if (a.bCharSet != b.bCharSet)
        bits |= CFM_CHARSET;
    for (DWORD effect : {CFE_BOLD, CFE_ITALIC, CFE_OUTLINE})
        if ((a.dwEffects & effect) != (b.dwEffects & effect))
            bits |= effect; // the effect bits are their mask bits
    return bits;
}

// Writes the fields the mask names into the format.
void Apply(QTextCharFormat& f, const CHARFORMAT2& cf, const QFont& base) {
    if (cf.dwMask & CFM_FACE)
        f.setFontFamilies(QStringList{QString::fromStdString(GetFaceName(cf))});
    if (cf.dwMask & CFM_SIZE) {
        f.setProperty(kSizeProperty, int(cf.yHeight));
        // Shown at one point at least: a format has no empty size.
        f.setFontPointSize(std::max<LONG>(cf.yHeight, 20) / 20.0);
    }
    if (cf.dwMask & CFM_OFFSET)
        f.setProperty(kOffsetProperty, int(cf.yOffset));
    if (cf.dwMask & CFM_SPACING) {
        // Spacing in points is laid out as that many pixels.
        f.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        f.setFontLetterSpacing(cf.sSpacing / 20.0);
    }
    if (cf.dwMask & CFM_CHARSET)
        f.setProperty(kCharSetProperty, int(cf.bCharSet));
    // Clearing bold sets the normal weight explicitly, so the text does not fall back on the
    // weight of the default font.
    if (cf.dwMask & CFM_BOLD)
        f.setFontWeight((cf.dwEffects & CFE_BOLD) ? QFont::Bold : QFont::Normal);
    if (cf.dwMask & CFM_ITALIC)
        f.setFontItalic((cf.dwEffects & CFE_ITALIC) != 0);
    if (cf.dwMask & CFM_OUTLINE)
        f.setProperty(kOutlineProperty, (cf.dwEffects & CFE_OUTLINE) != 0);
    if (cf.dwMask & (CFM_SIZE | CFM_OFFSET)) {
        // The offset is shown as a baseline shift in percent of the size.
        const LONG size = SizeOf(f, base);
        // Depends on both size and offset, so it is worked out after both are written and when
        // either changes. An offset of 160 twips at size 640 gives 25 percent; without a positive
        // size there is no shift, which also avoids a division by zero.
        f.setBaselineOffset(size > 0 ? f.intProperty(kOffsetProperty) * 100.0 / size : 0.0);
    }
}

// Compares the covered range only: a selection dragged backwards equals the same one dragged
// forwards.
bool SameRange(const QTextCursor& a, const QTextCursor& b) {
    return a.selectionStart() == b.selectionStart() && a.selectionEnd() == b.selectionEnd();
}

} // namespace

CQtRichEdit::CQtRichEdit(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    setUndoRedoEnabled(false);
    setTabChangesFocus(true);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(32);
    document()->setDefaultFont(font);
    CHARFORMAT2 cf;
    cf.dwMask = CFM_FACE | CFM_SIZE | CFM_CHARSET;
    std::strcpy(cf.szFaceName, "Arial");
    // The same size as the 32-point default font above: 32 * 20 = 640 twips.
    cf.yHeight = 640;
    cf.bCharSet = DEFAULT_CHARSET;
    Apply(m_Default, cf, font);
    // This signal also comes for pure format changes, so a new offset or size leads to a new fit
    // as well.
    connect(document(), &QTextDocument::contentsChange, this,
            &CQtRichEdit::ScheduleFitMovedLetters);
}

void CQtRichEdit::ScheduleFitMovedLetters() {
    // Many changes in one turn of the event loop lead to one fit. The m_bFitting test keeps the
    // fit's own changes from queuing another one without end.
    if (m_bFitting || m_bFitPending)
        return;
    m_bFitPending = true;
    // Queued, because the document is still in the middle of its change when it sends the signal
    // and must not be edited from there.
    QMetaObject::invokeMethod(this, &CQtRichEdit::FitMovedLetters, Qt::QueuedConnection);
}

// Finds how far the letters of a paragraph reach beyond their usual place, in whole pixels. A
// shift of 25 percent in a font 42 pixels high is 10.5 pixels and gives 11 above; at -25 percent
// the 11 go to below. Both can be set when a paragraph holds raised and lowered letters.
CQtRichEdit::SMoved CQtRichEdit::MovedLetters(const QTextBlock& block) const {
    SMoved moved;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        const QFont font = format.font().resolve(document()->defaultFont());
        // The layout moves a letter by its percentage of the font's height.
        const qreal shift =
            format.baselineOffset() / 100 * QFontMetricsF(font, viewport()).height();
        moved.above = std::max(moved.above, std::ceil(shift));
        moved.below = std::max(moved.below, std::ceil(-shift));
    }
    return moved;
}

void CQtRichEdit::FitMovedLetters() {
    m_bFitPending = false;
    // Set before the first edit and cleared after endEditBlock, since the document reports the
    // grouped changes only at that end.
    m_bFitting = true;
    // Room for letters is no change of the text.
    const QSignalBlocker blocker(this);
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const auto [above, below] = MovedLetters(block);
        // Room above the paragraph for its raised letters (the layout leaves out the first
        // paragraph's margin: the page's margin takes it), and below each of its lines for the
        // lowered ones.
        const bool first = block == document()->begin();
        if (first) {
            QTextFrameFormat page = document()->rootFrame()->frameFormat();
            // Written only when it differs, which spares a new layout of the whole document.
            if (page.topMargin() != document()->documentMargin() + above) {
                page.setTopMargin(document()->documentMargin() + above);
                document()->rootFrame()->setFrameFormat(page);
            }
        }
        const qreal top = first ? 0 : above;
        // This type adds its height as extra distance to each line, whereas SingleHeight ignores
        // the number, which is 0 then.
        const int type =
            below > 0 ? QTextBlockFormat::LineDistanceHeight : QTextBlockFormat::SingleHeight;
        QTextBlockFormat room = block.blockFormat();
        // Unchanged paragraphs are left alone, so a fit that finds everything in place edits
        // nothing.
        if (room.topMargin() == top && room.lineHeightType() == type && room.lineHeight() == below)
            continue;
        room.setTopMargin(top);
        room.setLineHeight(below, type);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(room);
    }
    cursor.endEditBlock();
    m_bFitting = false;
}

void CQtRichEdit::SetTextEx(const std::u16string& text) {
    // New text takes the face, size and character set of the default format, and no effects.
    QTextCharFormat plain;
    for (int property : {int(QTextFormat::FontFamilies), int(QTextFormat::FontPointSize),
                         kSizeProperty, kCharSetProperty})
        if (m_Default.hasProperty(property))
            plain.setProperty(property, m_Default.property(property));
    QString converted = QString::fromUtf16(text.data(), qsizetype(text.size()));
    // One line end must become one paragraph; the pair would otherwise count as two characters in
    // the positions.
    converted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    // Drops the alignment and the letter room of the old text. Callers that want another alignment
    // must set it after the text.
    cursor.setBlockFormat(QTextBlockFormat());
    // With an empty text nothing is inserted, and this format alone carries face and size for what
    // is typed next.
    cursor.setBlockCharFormat(plain);
    cursor.insertText(converted, plain);
    cursor.endEditBlock();

    // A fresh cursor at the start: no format waiting from before.
    const QTextCursor start(document());
    // Reset even when nothing is hidden, so that no stale selection of the old text can be shown
    // later.
    m_Hidden = start;
    m_bPending = false;
    if (!m_bHidden)
        setTextCursor(start);
}

std::u16string CQtRichEdit::GetTextEx() const {
    // The raw text has one character for each cursor position, so an index into the result is also
    // a position. Paragraphs "ab" and "c" give "ab\rc", with c at index 3 and at position 3. The
    // mark of the last paragraph is not part of it.
    const QString raw = document()->toRawText();
    std::u16string text(size_t(raw.size()), u'\0');
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        text[size_t(i)] = c == QChar::ParagraphSeparator ? u'\r' : char16_t(c.unicode());
    }
    return text;
}

int CQtRichEdit::GetLineCount() const {
    // A line here is a paragraph; wrapping a long one on screen does not change the count.
    return document()->blockCount();
}

int CQtRichEdit::LineIndex(int line) const {
    const QTextBlock block = document()->findBlockByNumber(line);
    return block.isValid() ? block.position() : -1;
}

int CQtRichEdit::LineLength(int charIndex) const {
    const QTextBlock block = document()->findBlock(charIndex);
    // The block length includes the paragraph mark: "ab" has length 3 and gives 2. A position
    // outside the document gives 0.
    return block.isValid() ? block.length() - 1 : 0;
}

QTextCursor CQtRichEdit::Selection() const {
    // While the showing is pending, the text cursor still has the selection from before the
    // hiding, so m_Hidden is the current one.
    return m_bHidden || m_bPending ? m_Hidden : textCursor();
}

void CQtRichEdit::ShowSelection(const QTextCursor& selection) {
    // Setting a cursor, even at the same place, would drop the format chosen for the next typed
    // character.
    if (!SameRange(textCursor(), selection))
        setTextCursor(selection);
}

void CQtRichEdit::SetSel(LONG start, LONG end) {
    // The count includes the final paragraph mark, so this is the last place a cursor can stand: 3
    // for "abc".
    const int last = document()->characterCount() - 1;
    QTextCursor cursor(document());
    cursor.setPosition(std::clamp<int>(start, 0, last));
    // A negative end means the end of the text, so SetSel(0, -1) selects everything. Values out of
    // range are clamped, not refused.
    cursor.setPosition(std::clamp<int>(end < 0 ? last : end, 0, last), QTextCursor::KeepAnchor);
    // While hidden, the selection is only noted; the visible cursor and the view do not move.
    if (m_bHidden) {
        m_Hidden = cursor;
        return;
    }
    m_bPending = false;
    ShowSelection(cursor);
}

void CQtRichEdit::GetSel(LONG& start, LONG& end) const {
    const QTextCursor selection = Selection();
    start = selection.selectionStart();
    end = selection.selectionEnd();
}

void CQtRichEdit::HideSelection(BOOL hide) {
    if (hide) {
        // When already hidden or still pending, m_Hidden holds the latest selection and must not
        // be overwritten with the older visible one.
        if (!m_bHidden && !m_bPending)
            m_Hidden = textCursor();
        m_bHidden = true;
        return;
    }
    if (!m_bHidden)
        return;
    // Shown once control returns to the event loop, unless a selection is set before: the
    // usual restore after a hidden walk then leaves the edit's cursor untouched.
    m_bHidden = false;
    m_bPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A selection set meanwhile has cleared m_bPending, and a new hiding takes over
            // m_Hidden; in both cases this call has nothing left to show.
            if (!m_bPending || m_bHidden)
                return;
            m_bPending = false;
            ShowSelection(m_Hidden);
        },
        Qt::QueuedConnection);
}

QTextCharFormat CQtRichEdit::FormatAt(int position) const {
    const QTextBlock block = document()->findBlock(position);
    if (!block.isValid())
        return currentCharFormat();
    // A length of 1 is the mark alone. With no character to ask, the paragraph's own format
    // answers.
    if (block.length() == 1)
        return block.charFormat();
    QTextCursor cursor(document());
    // Just after the character, which is not the start of its paragraph: the cursor gives the
    // character before it; on the paragraph mark, the last character of the paragraph.
    const int end = block.position() + block.length() - 1;
    // For "ab" at the start of the text, position 0 puts the cursor at 1 and reads a; the mark at
    // position 2 is held at 2 and reads b.
    cursor.setPosition(std::min(position + 1, end));
    return cursor.charFormat();
}

void CQtRichEdit::GetSelectionCharFormat(CHARFORMAT2& cf) const {
    const QTextCursor selection = Selection();
    const int start = selection.selectionStart(), end = selection.selectionEnd();
    const QFont base = document()->defaultFont();
    // The format waiting for the next typed character belongs to the visible cursor, so a hidden
    // insertion point has to answer from its own cursor instead.
    if (start == end) {
        // The insertion point: what will be typed there.
        cf = ToCharFormat(m_bHidden || m_bPending ? selection.charFormat() : currentCharFormat(),
                          base);
        return;
    }
    // Handled apart because the one character may be a paragraph mark, which belongs to no
    // fragment.
    if (end - start == 1) {
        cf = ToCharFormat(FormatAt(start), base);
        return;
    }
    bool first = true;
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.position() + fragment.length() <= start)
                continue;
            if (fragment.position() >= end)
                break;
            const CHARFORMAT2 one = ToCharFormat(fragment.charFormat(), base);
            if (first) {
                cf = one;
                first = false;
            } else {
                // The values stay those of the first fragment, and a bit once cleared does not
                // return. A bold letter followed by a regular one of the same size clears CFM_BOLD
                // and keeps CFM_SIZE, so callers must read the mask before a value.
                cf.dwMask &= ~Differences(cf, one);
            }
        }
    }
    if (first) // paragraph marks only
        cf = ToCharFormat(FormatAt(start), base);
}

void CQtRichEdit::SetSelectionCharFormat(const CHARFORMAT2& cf) {
    const QTextCursor selection = Selection();
    const QFont base = document()->defaultFont();
    if (!selection.hasSelection()) {
        // A format for coming text can only wait at the visible cursor, so a hidden insertion
        // point takes none.
        if (m_bHidden || m_bPending)
            return;
        QTextCharFormat format = currentCharFormat();
        Apply(format, cf, base);
        setCurrentCharFormat(format);
        return;
    }
    const int start = selection.selectionStart(), end = selection.selectionEnd();
    struct SPart {
        int from, to; // to == from: an empty paragraph's own format
        QTextCharFormat format;
    };
    // Collected before anything is changed: a new format can split or join fragments, which would
    // upset a walk still going through them.
    std::vector<SPart> parts;
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        if (block.length() == 1) {
            parts.push_back({block.position(), block.position(), block.charFormat()});
            continue;
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = std::max(start, fragment.position());
            // Cut to the selection: for positions 2 to 5, a fragment covering 0 to 10 yields the
            // part 2 to 5.
            const int to = std::min(end, fragment.position() + fragment.length());
            if (from < to)
                parts.push_back({from, to, fragment.charFormat()});
        }
    }
    // One edit: one change notification for the whole selection.
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (SPart& part : parts) {
        // Applied to the part's own format, so fields outside the mask survive. Making a mixed
        // selection bold keeps each part's face and size.
        Apply(part.format, cf, base);
        cursor.setPosition(part.from);
        if (part.to == part.from) {
            cursor.setBlockCharFormat(part.format);
        } else {
            cursor.setPosition(part.to, QTextCursor::KeepAnchor);
            cursor.setCharFormat(part.format);
        }
    }
    cursor.endEditBlock();
}

// Affects what comes later: the next SetTextEx, the next typed character and paragraphs that are
// still empty. Existing letters keep their format.
void CQtRichEdit::SetDefaultCharFormat(const CHARFORMAT2& cf) {
    const QFont base = document()->defaultFont();
    Apply(m_Default, cf, base);
    // Read before the paragraphs are edited and set again after them, so that those edits cannot
    // decide what is typed next.
    QTextCharFormat typed = currentCharFormat();
    Apply(typed, cf, base);
    // An empty paragraph keeps the format when the cursor moves into it.
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block.length() != 1)
            continue;
        QTextCharFormat format = block.charFormat();
        Apply(format, cf, base);
        cursor.setPosition(block.position());
        cursor.setBlockCharFormat(format);
    }
    cursor.endEditBlock();
    setCurrentCharFormat(typed);
}

void CQtRichEdit::TakeDefaultsOf(const CQtRichEdit& other) {
    // Takes over the defaults only; text already in this edit keeps its formats until it is set
    // again.
    document()->setDefaultFont(other.document()->defaultFont());
    m_Default = other.m_Default;
}

void CQtRichEdit::SetAlignment(int32_t alignment) {
    QTextBlockFormat format;
    // Values other than TA_RIGHT and TA_CENTER align left.
    format.setAlignment(alignment == TA_RIGHT    ? Qt::AlignRight
                        : alignment == TA_CENTER ? Qt::AlignHCenter
                                                 : Qt::AlignLeft);
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    // Merged rather than set, which leaves the margins and line heights made for moved letters in
    // place.
    cursor.mergeBlockFormat(format);
}

bool CQtRichEdit::HoldsOnlyBreaks() const {
    // Every paragraph holds its mark and nothing else.
    return document()->characterCount() == document()->blockCount();
}

void CQtRichEdit::PlaceCaretAfterReload(std::u16string_view before, int anchor, int position) {
    const std::u16string after = GetTextEx();
    const int last = document()->characterCount() - 1;
    QTextCursor cursor(document());
    // Unchanged text gets its selection back with its direction, since anchor and position are set
    // separately. The clamps guard against positions from a longer text.
    if (after == before) {
        cursor.setPosition(std::clamp(anchor, 0, last));
        cursor.setPosition(std::clamp(position, 0, last), QTextCursor::KeepAnchor);
    } else {
        const STextChange change = FindTextChange(before, after);
        // Counted from the end of the new text: with 4 characters and change.end = 1 the caret
        // goes to position 3.
        cursor.setPosition(std::clamp(int(after.size() - change.end), 0, last));
    }
    // The caret placed here replaces a selection still waiting to be shown.
    m_bPending = false;
    if (m_bHidden)
        m_Hidden = cursor;
    else
        setTextCursor(cursor);
}

void CQtRichEdit::paintEvent(QPaintEvent* event) {
    QTextEdit::paintEvent(event);
    // With a selection the editor clips each paragraph it touches to its lines: letters moved
    // off them are drawn again in the room around the lines.
    const QTextCursor selection = textCursor();
    if (!selection.hasSelection())
        return;
    QPainter painter(viewport());
    // From here on the painter works in document coordinates, the ones the block rectangles use.
    painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    painter.setPen(palette().color(QPalette::Text));
    const QAbstractTextDocumentLayout* layout = document()->documentLayout();
    const QTextBlock last = document()->findBlock(selection.selectionEnd());
    for (QTextBlock block = document()->findBlock(selection.selectionStart()); block.isValid();
         block = block.next()) {
        const SMoved moved = MovedLetters(block);
        if (moved.above > 0 || moved.below > 0) {
            const QRectF lines = layout->blockBoundingRect(block);
            QPainterPath around;
            around.addRect(QRectF(0, lines.top() - moved.above, lines.right(),
                                  moved.above + lines.height() + moved.below));
            QPainterPath own;
            own.addRect(QRectF(0, lines.top(), lines.right(), lines.height()));
            // Only the ring around the lines is open to drawing. Inside them the selected text is
            // already painted, and drawing there again would cover it with the plain text colour.
            painter.setClipPath(around - own);
            block.layout()->draw(&painter, QPointF());
        }
        // Tested after drawing, so the paragraph in which the selection ends is included.
        if (block == last)
            break;
    }
}

void CQtRichEdit::keyPressEvent(QKeyEvent* event) {
    // Return, with Shift too, always starts a paragraph (there are no line breaks inside one)
    // with the format of the one it splits. The editor's own Return would, in an empty
    // paragraph of any alignment, reset its format and start none.
    const Qt::KeyboardModifiers others =
        event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    // The keypad's Enter counts too. With Ctrl, Alt or another modifier, or in a read-only edit,
    // the key goes to QTextEdit.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !others &&
        !isReadOnly()) {
        QTextCursor cursor = textCursor();
        // A selection is replaced by the new paragraph, as with typed text.
        cursor.insertBlock(cursor.blockFormat(), cursor.charFormat());
        setTextCursor(cursor);
        ensureCursorVisible();
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

bool CQtRichEdit::canInsertFromMimeData(const QMimeData* source) const {
    // Content without a text form, such as a bare image, is refused.
    return source && source->hasText();
}

void CQtRichEdit::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText())
        return;
    // Plain text in the format at the cursor; every kind of line end starts a paragraph.
    QString text = source->text();
    // The pair goes first: if single returns were replaced before it, "a\r\nb" would gain an empty
    // paragraph between a and b.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    text.replace(QChar::ParagraphSeparator, u'\n');
    insertPlainText(text);
}
