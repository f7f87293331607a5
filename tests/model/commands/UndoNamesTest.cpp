// The Edit menu's texts of every undo command and of every kind of the commands that have
// several: "Undo " or "Redo " and the action in title case, as the menus name their commands,
// through Undo and Redo.
#include "model/document/DocTestUtil.h"

#include "model/commands/AddFramesCmd.h"
#include "model/commands/BevelCmds.h"
#include "model/commands/ColorListCmds.h"
#include "model/commands/DimensionCmds.h"
#include "model/commands/FramesCmd.h"
#include "model/commands/GeneralCmds.h"
#include "model/commands/ModifyDelayCmd.h"
#include "model/commands/MoveFrameCmd.h"
#include "model/commands/MoveObjCmd.h"
#include "model/commands/ObjectsCmd.h"
#include "model/commands/PaintCmds.h"
#include "model/commands/ResizeBannerCmd.h"
#include "model/commands/ReverseFramesCmd.h"
#include "model/commands/ShadowCmds.h"
#include "model/commands/TextCmds.h"
#include "model/commands/TransformObjCmd.h"
#include "model/commands/ZOrderCmd.h"
#include "model/frame/AnimFrame.h"
#include "model/outline/ShapePathGear.h"

#include <set>

namespace {

// Short joining words may stay in lower case inside an action ("Move to Front"); capitalised
// ones pass too ("Move To First Frame").
bool IsJoiningWord(const std::string& word) {
    // Static, so the set is built on the first call and shared by the later ones. The lookup is
    // case-sensitive: "to" is found, "To" is not and passes by its capital instead.
    static const std::set<std::string> words = {"a",  "an", "and", "as", "at",  "by", "for",
                                                "in", "of", "on",  "or", "the", "to"};
    return words.count(word) != 0;
}

// Pieces of the text between the separators; empty pieces are kept.
std::vector<std::string> SplitUndoName(const std::string& text, char separator) {
    // Starting with one empty piece keeps back() valid from the first character on and makes an
    // empty text give one empty piece, not none.
    std::vector<std::string> pieces(1);
    // Two separators in a row open a piece that nothing is added to: "Move  Forward" split at
    // blanks gives "Move", "" and "Forward".
    for (char c : text)
        if (c == separator)
            pieces.emplace_back();
        else
            pieces.back() += c;
    return pieces;
}

// "Undo " or "Redo ", then words between single blanks, each starting with a capital (each part
// of a slash-joined word too), but for joining words after the first word.
bool IsTitleCaseUndoName(const std::string& name) {
    // rfind with position 0 can match at the very start and nowhere else, so this is a test for
    // the prefix, case included: "undo Move Forward" fails here.
    if (name.rfind("Undo ", 0) != 0 && name.rfind("Redo ", 0) != 0)
        return false;
    // Both prefixes are five characters long. "Undo " alone leaves an empty text, which comes back
    // as one empty piece and is refused below.
    const std::vector<std::string> words = SplitUndoName(name.substr(5), ' ');
    for (size_t i = 0; i < words.size(); ++i)
        for (const std::string& part : SplitUndoName(words[i], '/')) {
            // An empty part means a doubled, leading or trailing blank or slash. The test must
            // also come before part[0] is looked at.
            if (part.empty())
                return false;
            // The first character alone decides, so "Object(s)" and "Object's" pass. In
            // "Fill/unfill" the part "unfill" has no capital and is no joining word, which refuses
            // the name. With i == 0 even a joining word needs its capital, as in "to Front".
            if (!(part[0] >= 'A' && part[0] <= 'Z') && (i == 0 || !IsJoiningWord(part)))
                return false;
        }
    return true;
}

// Builds a property command from a null first argument and a value-initialised Value, which is
// enough for reading its name. A command fits here if it declares Value and has a constructor
// taking the two.
template <class Cmd> CUndoCmd* NewNamedPropertyCmd() {
    return new Cmd(nullptr, typename Cmd::Value{});
}

} // namespace

// The rule is tried on fixed names first, because the test of the real commands below relies on
// IsTitleCaseUndoName to tell good names from bad.
TEST(UndoNameRule, TitleCaseWithJoiningWordsAndSlashes) {
    const std::pair<const char*, bool> cases[] = {
        {"Undo Move to Front", true},
        {"Redo Move To First Frame", true},
        {"Undo Fill/Unfill Shape", true},
        {"Undo Modify Object's Name", true},
        {"Undo Duplicate Object(s)", true},
        {"Undo Make Frame a Single Object", true},
        {"Undo move to front", false},
        {"Undo Fill/unfill Shape", false},
        {"Undo Modify width", false},
        {"Undo to Front", false}, // a name never starts with a joining word
        {"Undo Move  Forward", false},
        {"Undo ", false},
        {"Move Forward", false},
        {"undo Move Forward", false},
    };
    // The name is printed on a mismatch, since the two booleans alone would not tell which case
    // failed.
    for (const auto& [name, good] : cases)
        EXPECT_EQ(IsTitleCaseUndoName(name), good) << name;
}

class UndoNamesTest : public DocFixture {};

TEST_F(UndoNamesTest, EveryCommandNamesItsActionInTitleCaseThroughUndoAndRedo) {
    // The object and z-order commands are made for a frame, so the document gets one first. The
    // commands are locals and are deleted before the fixture's document.
    auto* frame = new CAnimFrame;
    doc.AddFrame(frame);
    std::vector<std::pair<std::string, std::unique_ptr<CUndoCmd>>> commands;
    // Takes ownership of the raw command at once. The label is kept beside it to name the class
    // and kind when a check fails.
    const auto add = [&](std::string label, CUndoCmd* command) {
        commands.emplace_back(std::move(label), command);
    };

    // Each of these four loops counts from the first to the last kind of its command, so the kinds
    // must be consecutive values. A kind added beyond a loop's upper bound goes unchecked until
    // the bound is moved.
    for (int kind = kAddImageObject; kind <= kAddCurve; ++kind)
        add("CObjectsCmd " + std::to_string(kind), new CObjectsCmd(frame, kind));
    for (int kind = kMoveToFront; kind <= kMoveBackward; ++kind)
        add("CZOrderCmd " + std::to_string(kind), new CZOrderCmd(frame, kind));
    for (int kind = kAddFrame; kind <= kDuplicateFrame; ++kind)
        add("CFramesCmd " + std::to_string(kind), new CFramesCmd(kind));
    for (int kind = kMoveToFirstFrame; kind <= kMoveToNextFrame; ++kind)
        add("CMoveFrameCmd " + std::to_string(kind), new CMoveFrameCmd(kind));
    // Made with no frame and a 0, as the name does not depend on them.
    add("CAddFramesCmd", new CAddFramesCmd(nullptr, 0));
    add("CModifyDelayCmd", new CModifyDelayCmd);
    add("CReverseFramesCmd", new CReverseFramesCmd);
    // The banner's own size: Undo and Redo leave it as it is.
    const CShapePathGear* background = doc.GetBackgroundOutline();
    // No banner was made in this test, so the outline may be null. Both of its sides are then
    // given as 0.
    add("CResizeBannerCmd",
        new CResizeBannerCmd(doc.m_nWidth, doc.m_nHeight, background ? background->m_dWidth : 0,
                             background ? background->m_dHeight : 0));
    // The action its one caller, the selection's move, gives it.
    add("CMoveObjCmd", new CMoveObjCmd("Move Object(s)"));
    // The commands down to the next blank line have constructors of their own shape, so they are
    // built by hand with null, zero or empty arguments.
    add("CModifyFilledColorCmd", new CModifyFilledColorCmd);
    add("CModifyStrokenColorCmd", new CModifyStrokenColorCmd);
    add("CModifyTextCmd", new CModifyTextCmd(nullptr, {}));
    add("CModifyLineSpacingCmd", new CModifyLineSpacingCmd(nullptr, 0));
    add("CAlignTextCmd", new CAlignTextCmd(nullptr, 0));
    add("CTransformLineCmd", new CTransformLineCmd(nullptr, {}));
    add("CTransformCurve3Cmd", new CTransformCurve3Cmd(nullptr, {}));
    add("CTransformCurve4Cmd", new CTransformCurve4Cmd(nullptr, {}));
    add("CResizeObjCmd", new CResizeObjCmd(nullptr, {}));
    add("CResizePolygonCmd", new CResizePolygonCmd(nullptr, {}));
    add("CResizeScaleOriginCmd", new CResizeScaleOriginCmd(nullptr, {}));
    add("CResizeTextCmd", new CResizeTextCmd(nullptr, {}));

    // From here on the commands share the constructor of a first argument and a Value, so the
    // helper builds them. A new command of that shape needs a line here to be checked.
    add("CFillShapeCmd", NewNamedPropertyCmd<CFillShapeCmd>());
    add("CModifyRenderColorCmd", NewNamedPropertyCmd<CModifyRenderColorCmd>());
    add("CModifyGradientStyleCmd", NewNamedPropertyCmd<CModifyGradientStyleCmd>());
    add("CModifyGradientModeCmd", NewNamedPropertyCmd<CModifyGradientModeCmd>());
    add("CModifyGradientAngleCmd", NewNamedPropertyCmd<CModifyGradientAngleCmd>());
    add("CReverseGradientCmd", NewNamedPropertyCmd<CReverseGradientCmd>());
    add("CModifyFilledImageCmd", NewNamedPropertyCmd<CModifyFilledImageCmd>());
    add("CModifyFilledPatternCmd", NewNamedPropertyCmd<CModifyFilledPatternCmd>());
    add("CModifyBorderWidthCmd", NewNamedPropertyCmd<CModifyBorderWidthCmd>());
    add("CModifyBannerBorderWidthCmd", NewNamedPropertyCmd<CModifyBannerBorderWidthCmd>());
    add("CEnableBevelCmd", NewNamedPropertyCmd<CEnableBevelCmd>());
    add("CModifyAzimuthCmd", NewNamedPropertyCmd<CModifyAzimuthCmd>());
    add("CModifyElevationCmd", NewNamedPropertyCmd<CModifyElevationCmd>());
    add("CModifyBevelWidthCmd", NewNamedPropertyCmd<CModifyBevelWidthCmd>());
    add("CModifyTextureCmd", NewNamedPropertyCmd<CModifyTextureCmd>());
    add("CModifyObjNameCmd", NewNamedPropertyCmd<CModifyObjNameCmd>());
    add("COffsetObjCmd", NewNamedPropertyCmd<COffsetObjCmd>());
    add("COffsetObjYCmd", NewNamedPropertyCmd<COffsetObjYCmd>());
    add("CModifyObjTransparencyCmd", NewNamedPropertyCmd<CModifyObjTransparencyCmd>());
    add("CModifyShapeStyleCmd", NewNamedPropertyCmd<CModifyShapeStyleCmd>());
    add("CModifyShapeStyleScaleCmd", NewNamedPropertyCmd<CModifyShapeStyleScaleCmd>());
    add("CModifyShadowStyleCmd", NewNamedPropertyCmd<CModifyShadowStyleCmd>());
    add("CModifyDropShadowColorCmd", NewNamedPropertyCmd<CModifyDropShadowColorCmd>());
    add("CModifyOuterGlowColorCmd", NewNamedPropertyCmd<CModifyOuterGlowColorCmd>());
    add("CModifyShadowDistanceCmd", NewNamedPropertyCmd<CModifyShadowDistanceCmd>());
    add("CModifyShadowAngleCmd", NewNamedPropertyCmd<CModifyShadowAngleCmd>());
    add("CModifyShadowTransparencyCmd", NewNamedPropertyCmd<CModifyShadowTransparencyCmd>());
    add("CModifyDropShadowSizeCmd", NewNamedPropertyCmd<CModifyDropShadowSizeCmd>());
    add("CModifyOuterGlowSizeCmd", NewNamedPropertyCmd<CModifyOuterGlowSizeCmd>());
    add("CModifyOuterGlowRangeCmd", NewNamedPropertyCmd<CModifyOuterGlowRangeCmd>());
    add("CModifyOuterGlowSpreadCmd", NewNamedPropertyCmd<CModifyOuterGlowSpreadCmd>());
    add("CModifyDropShadowSpreadCmd", NewNamedPropertyCmd<CModifyDropShadowSpreadCmd>());
    add("CScaleObjCmd", NewNamedPropertyCmd<CScaleObjCmd>());
    add("CScaleShapeObjCmd", NewNamedPropertyCmd<CScaleShapeObjCmd>());
    add("CRotateObjCmd", NewNamedPropertyCmd<CRotateObjCmd>());
    add("CModifySidesCmd", NewNamedPropertyCmd<CModifySidesCmd>());
    add("CModifyHoleSidesCmd", NewNamedPropertyCmd<CModifyHoleSidesCmd>());
    add("CModifyInnerSizeCmd", NewNamedPropertyCmd<CModifyInnerSizeCmd>());
    add("CModifyGearHoleSizeCmd", NewNamedPropertyCmd<CModifyGearHoleSizeCmd>());
    add("CModifyStarAngleCmd", NewNamedPropertyCmd<CModifyStarAngleCmd>());
    add("CModifyRoundnessCmd", NewNamedPropertyCmd<CModifyRoundnessCmd>());
    add("CModifyPointCmd", NewNamedPropertyCmd<CModifyPointCmd>());

    // Each command goes through one Undo and one Redo, its name being read before, between and
    // after. With null arguments behind most of them, both calls have to do without an item.
    for (const auto& [label, command] : commands) {
        // A command not yet undone offers its undo text; Undo turns it to the redo text and Redo
        // turns it back.
        const std::string undo = command->GetName();
        command->Undo();
        const std::string redo = command->GetName();
        command->Redo();
        // The prefix is asked for separately because IsTitleCaseUndoName accepts "Redo " as well.
        EXPECT_TRUE(undo.rfind("Undo ", 0) == 0 && IsTitleCaseUndoName(undo))
            << label << ": " << undo;
        // The same action must follow the other prefix: "Undo Modify Text" becomes "Redo Modify
        // Text". This equality also carries the title case over to the redo name. The min keeps
        // substr from throwing on a name shorter than five characters, so such a name shows up as
        // a failed check with its label.
        EXPECT_EQ(redo, "Redo " + undo.substr(std::min<size_t>(5, undo.size()))) << label;
        EXPECT_EQ(command->GetName(), undo) << label;
    }
}
