// Helpers of the animation widgets' tests: a document of their own with an editing view that
// follows the updates, message boxes recorded and answered, and modal dialogs answered by a
// function once they show.
#pragma once

#include "dib/Compositing.h"
#include "model/app/VantoraApp.h"
#include "model/document/VantoraDoc.h"
#include "model/frame/AnimFrame.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "platform/Hooks.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A new item (count 0) covering width x height at (x, y) in one opaque colour.
inline CObjItem* SolidItem(int width, int height, COLORREF colour, int x = 0, int y = 0) {
    auto* object = new CDibObject;
    object->SetBitmap(CreateSolidDib(width, height, colour, 255));
    auto* item = new CObjItem;
    item->SetObject(object);
    item->m_nX = x;
    item->m_nY = y;
    return item;
}

// The editing view as far as the frame widgets need it: the current frame follows hints 1 and
// 2.
class CFollowingEditView : public IEditView {
public:
    void OnUpdate(IDocView*, int hint, CAnimFrame* frame) override {
        if (hint == kHintFrames || (hint == kHintObjects && frame))
            current = frame;
    }
    CAnimFrame* GetCurrentFrame() const override { return current; }
    CAnimFrame* current = nullptr;
};

// Message boxes answered from a queue (OK, or No for a question, when it is empty); texts and
// flags kept.
class CMessageRecorder {
public:
    CMessageRecorder() {
        SetMessageBoxHook([this](const std::string& text, UINT flags) {
            texts.push_back(text);
            this->flags.push_back(flags);
            if (!answers.empty()) {
                const int answer = answers.front();
                answers.pop_front();
                return answer;
            }
            return (flags & 0xF) == MB_YESNO ? IDNO : IDOK;
        });
    }
    ~CMessageRecorder() { SetMessageBoxHook({}); }
    std::vector<std::string> texts;
    std::vector<UINT> flags;
    std::deque<int> answers;
};

// An application and a document of their own; the editing view registered first, as the
// program's is.
struct SDocSession {
    SDocSession() { doc.AddView(&edit); }
    ~SDocSession() { doc.RemoveView(&edit); }
    // Appends frames with the delays; the first becomes current.
    std::vector<CAnimFrame*> AddFrames(const std::vector<WORD>& delays) {
        std::vector<CAnimFrame*> made;
        for (WORD delay : delays) {
            auto* frame = new CAnimFrame;
            frame->m_wDelay = delay;
            doc.AddFrame(frame);
            made.push_back(frame);
        }
        if (!edit.current && !made.empty())
            edit.current = made.front();
        doc.UpdateAllViews(nullptr, kHintFrames, edit.current);
        return made;
    }

    CVantoraApp app;
    CFollowingEditView edit;
    CVantoraDoc doc;
};

// Closes the dialog when the answer ends, whatever it checked, so the test never hangs in it.
struct CloseAfter {
    explicit CloseAfter(QDialog* dialog) : m_pDialog(dialog) {}
    ~CloseAfter() {
        if (m_pDialog->isVisible())
            m_pDialog->reject();
    }
    QDialog* m_pDialog;
};

inline void ClickOk(QDialog* dialog) {
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
}

// Runs the answer on the next modal dialog of the class T once it shows (within a few
// seconds). Call before the code that opens it.
template <class T> void AnswerModal(std::function<void(T*)> answer) {
    auto* poll = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, clock, answer] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        const bool expired = clock->elapsed() > 5000;
        if ((dialog && dialog->isVisible()) || expired) {
            poll->stop();
            poll->deleteLater();
            delete clock;
            if (dialog)
                answer(dialog);
        }
    });
    poll->start();
}
