// CTextRunArray: the runs of a text in order, held by value (copies are deep), and their
// transfer to and from the text bar's rich-edit control.
#pragma once

#include "model/text/TextRun.h"
#include "platform/RichEdit.h"

#include <vector>

class CTextRunArray {
public:
    int GetSize() const { return static_cast<int>(m_runs.size()); }
    bool IsEmpty() const { return m_runs.empty(); }
    CTextRun& operator[](int i) { return m_runs[static_cast<size_t>(i)]; }
    const CTextRun& operator[](int i) const { return m_runs[static_cast<size_t>(i)]; }
    auto begin() { return m_runs.begin(); }
    auto end() { return m_runs.end(); }
    auto begin() const { return m_runs.begin(); }
    auto end() const { return m_runs.end(); }

    int Add(const CTextRun& run);
    void RemoveAt(int i);
    void RemoveAll() { m_runs.clear(); }
    void Copy(const CTextRunArray& other) { m_runs = other.m_runs; }

    // The same texts, formats and line ends run by run; buffer capacities do not count.
    bool operator==(const CTextRunArray& other) const;

    // Replaces the control's text with the runs' texts, a paragraph ending at each run with a
    // line break (the last paragraph needs no mark), and formats each run's characters, so the
    // control shows exactly the runs' paragraphs. Nothing happens for no runs or a single run
    // without text.
    void ToRichEdit(IRichEditCtrl& edit) const;
    // Rebuilds the runs from the control, one character at a time, merging neighbours of equal
    // format on one line; the last character of each line, an empty last line's too, ends its
    // run with a line break. A control holding one empty paragraph gives no runs. The control's
    // selection is restored.
    void FromRichEdit(IRichEditCtrl& edit);

private:
    std::vector<CTextRun> m_runs;
};
