// CQtRichEdit: the text bar's rich edit, a QTextEdit behind the model's rich-edit interface.
// Paragraphs are its lines; each paragraph mark counts as one character. Sizes, offsets and
// spacing are kept in twips: the vertical offset and the character set exactly in the format's
// own properties (the offset shown as a baseline shift), the spacing as absolute letter
// spacing. The edit keeps no undo history of its own, and paste takes plain text only. Letters
// that a baseline offset moves off their line get room around it and show there, selected too.
#pragma once

#include "platform/RichEdit.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

class CQtRichEdit : public QTextEdit, public IRichEditCtrl {
    Q_OBJECT
public:
    explicit CQtRichEdit(QWidget* parent = nullptr);

    void SetTextEx(const std::u16string& text) override;
    std::u16string GetTextEx() const override;
    int GetLineCount() const override;
    int LineIndex(int line) const override;
    int LineLength(int charIndex) const override;
    void SetSel(LONG start, LONG end) override;
    void GetSel(LONG& start, LONG& end) const override;
    // While hidden, selections change only here and the edit's own cursor stays as it was.
    void HideSelection(BOOL hide) override;
    // With an empty selection the format is the one of what will be typed.
    void SetSelectionCharFormat(const CHARFORMAT2& cf) override;
    void GetSelectionCharFormat(CHARFORMAT2& cf) const override;

    // The format of what will be typed: the insertion point's and every empty paragraph's, and,
    // when text is selected, the selected text's. SetTextEx gives new text its face, size and
    // character set.
    void SetDefaultCharFormat(const CHARFORMAT2& cf);
    // The other edit's format of new text and default font, so that text set here reads back as
    // it would there.
    void TakeDefaultsOf(const CQtRichEdit& other);
    // The paragraph alignment of the whole text: TA_LEFT, TA_RIGHT or TA_CENTER; any other
    // value aligns left.
    void SetAlignment(int32_t alignment);
    // The text holds nothing but paragraph marks.
    bool HoldsOnlyBreaks() const;
    // After the text was set again over `before`: the caret just past where the text changed,
    // or, when the text is the same, the selection from before (anchor and caret), kept within
    // the text.
    void PlaceCaretAfterReload(std::u16string_view before, int anchor, int position);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Once control returns to the event loop, each paragraph's margins make room for the
    // letters its baseline offsets move above or below the line, which the layout leaves out.
    void ScheduleFitMovedLetters();
    void FitMovedLetters();
    // How far the paragraph's letters reach above and below its lines, in pixels.
    struct SMoved {
        qreal above = 0, below = 0;
    };
    SMoved MovedLetters(const QTextBlock& block) const;
    // The selection as the interface sees it: the hidden one, a pending one, or the edit's.
    QTextCursor Selection() const;
    // Puts the selection on the edit's cursor unless it already spans the same range.
    void ShowSelection(const QTextCursor& selection);
    // The format of the character at the position; a paragraph mark of an empty paragraph
    // gives the paragraph's format.
    QTextCharFormat FormatAt(int position) const;

    QTextCharFormat m_Default; // face, size and character set of new text
    QTextCursor m_Hidden;      // the selection while it is hidden or not yet shown
    bool m_bHidden = false;
    bool m_bPending = false; // m_Hidden waits to be shown on the edit's cursor
    bool m_bFitPending = false;
    bool m_bFitting = false;
};
