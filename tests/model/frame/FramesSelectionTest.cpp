// The frames list's selection keeps its anchor on the last frame of whatever selection the
// program puts in place, by any route, and tells its listener of every change.
#include "model/object/ObjectTestUtil.h"

#include "model/commands/FrameArray.h"
#include "model/frame/FramesSelection.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Four frames A..D, a selection of them and whether its listener was told since the last look.
struct SSelectionBench {
    std::vector<Ref<CAnimFrame>> frames;
    CFramesSelection selection;
    bool told = false;

    SSelectionBench() {
        for (int i = 0; i < 4; ++i)
            frames.push_back(Hold(new CAnimFrame));
        selection.SetListener([this] { told = true; });
    }
    CAnimFrame* F(char letter) const { return frames[size_t(letter - 'A')].get(); }
    void Select(const std::string& letters) {
        selection.ReleaseAll();
        for (char c : letters)
            selection.AddTail(F(c));
    }
    std::string Letters(CAnimFrame* frame) const {
        for (size_t i = 0; i < frames.size(); ++i)
            if (frames[i].get() == frame)
                return std::string(1, char('A' + i));
        return frame ? "?" : "";
    }
};

struct SAnchorRoute {
    const char* name;
    std::function<void(SSelectionBench&)> run;
    const char* anchor; // "" none
};

} // namespace

TEST(FramesSelection, EveryRouteLeavesTheAnchorOnTheLastFrameSet) {
    const SAnchorRoute routes[] = {
        {"frames selected one by one", [](SSelectionBench& b) { b.Select("CA"); }, "A"},
        {"a saved selection exchanged back (frame steps undone)",
         [](SSelectionBench& b) {
             CFrameArray saved;
             saved.Add(b.F('D'));
             saved.Add(b.F('B'));
             saved.ExchangeWith(b.selection);
         },
         "B"},
        {"an empty saved selection exchanged back, the anchor clicked outside",
         [](SSelectionBench& b) {
             b.selection.SetAnchor(b.F('D'));
             CFrameArray saved;
             saved.ExchangeWith(b.selection);
         },
         ""},
        {"new frames spliced in (effects)",
         [](SSelectionBench& b) {
             CAnimFrameList made;
             made.AddTail(b.F('D'));
             made.AddTail(b.F('A'));
             b.selection.ReleaseAll();
             b.selection.Splice(made);
         },
         "A"},
        {"the anchor's frame dropped", [](SSelectionBench& b) { b.selection.Remove(b.F('C')); },
         "B"},
        {"another frame dropped", [](SSelectionBench& b) { b.selection.Remove(b.F('A')); }, "C"},
    };
    for (const SAnchorRoute& route : routes) {
        SCOPED_TRACE(route.name);
        SSelectionBench bench;
        bench.Select("ABC");
        bench.told = false;
        route.run(bench);
        EXPECT_EQ(bench.Letters(bench.selection.GetAnchor()), route.anchor);
        EXPECT_TRUE(bench.told);
    }
}

TEST(FramesSelection, AClickedAnchorOutsideTheSelectionStaysUntilTheSelectionChanges) {
    SSelectionBench bench;
    bench.Select("AB");
    // A Ctrl+click took B out: the anchor is where the user clicked.
    bench.selection.Remove(bench.F('B'));
    bench.selection.SetAnchor(bench.F('B'));
    EXPECT_EQ(bench.selection.GetAnchor(), bench.F('B'));
    // Held by a reference of its own while the frame has no other.
    bench.frames[1].reset();
    EXPECT_EQ(bench.selection.GetAnchor()->GetRefCount(), 1);
    bench.selection.Remove(bench.F('A'));
    EXPECT_EQ(bench.selection.GetAnchor(), nullptr);
}
