// Fixtures for the document and command tests: an application and a document of their own,
// views that record their updates, a progress display and message boxes that record what they
// are shown.
#pragma once

#include "model/app/VantoraApp.h"
#include "model/document/VantoraDoc.h"
#include "model/frame/FramesSelection.h"
#include "platform/Hooks.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

struct SUpdate {
    IDocView* sender;
    int hint;
    CAnimFrame* frame;
    bool operator==(const SUpdate&) const = default;
};

class CFakeEditView : public IEditView {
public:
    void OnUpdate(IDocView* sender, int hint, CAnimFrame* frame) override {
        updates.push_back({sender, hint, frame});
        if (hint == kHintFrames || (hint == kHintObjects && frame))
            current = frame;
    }
    CAnimFrame* GetCurrentFrame() const override { return current; }

    CAnimFrame* current = nullptr;
    std::vector<SUpdate> updates;
};

class CFakeFramesList : public IFramesListView {
public:
    void OnUpdate(IDocView* sender, int hint, CAnimFrame* frame) override {
        updates.push_back({sender, hint, frame});
    }
    CFramesSelection& GetSelection() override { return selection; }
    void Invalidate() override { ++repaints; }

    CFramesSelection selection;
    std::vector<SUpdate> updates;
    int repaints = 0;
};

class CProgressRecorder : public IProgressDisplay {
public:
    void Begin(const std::string& caption) override { calls.push_back("begin " + caption); }
    void SetRange(int lower, int upper) override {
        calls.push_back("range " + std::to_string(lower) + " " + std::to_string(upper));
    }
    void SetPos(int pos) override { calls.push_back("pos " + std::to_string(pos)); }
    void End() override { calls.push_back("end"); }
    std::vector<std::string> calls;
};

// A fresh folder of the test's own.
inline std::filesystem::path TestFolder(const char* name) {
    std::filesystem::path folder = std::filesystem::path(GetPrivateTempFolder()) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// An application and a document with an editing view and a frames list registered; message
// boxes and progress recorded.
class DocFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SetMessageBoxHook([this](const std::string& text, UINT flags) {
            messages.push_back(text);
            return IDOK;
        });
        SetProgressDisplay(&progress);
        doc.AddView(&edit);
        doc.AddView(&frames);
    }
    void TearDown() override {
        SetMessageBoxHook({});
        SetProgressDisplay(nullptr);
        frames.selection.ReleaseAll();
    }

    // The document's frames in order.
    std::vector<CAnimFrame*> Frames() const { return doc.GetFrames(); }
    std::vector<CAnimFrame*> Selection() const {
        return {frames.selection.begin(), frames.selection.end()};
    }

    CVantoraApp app;
    CProgressRecorder progress;
    std::vector<std::string> messages;
    CFakeEditView edit;
    CFakeFramesList frames;
    CVantoraDoc doc;
};
