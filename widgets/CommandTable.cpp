/*
 * Gives commands their fixed texts and keys, and brings a key press into the form those keys have.
 * The router takes texts and keys from here when it first makes an action; when a key arrives
 * ahead of a pending update, it looks for the pressed key among the action's shortcuts. Effect
 * items also have plain names in a second table, looked up by the same ids. Both tables are
 * constant and searched from the front, so the lookups need no set-up or order of calls, and the
 * pointers they return stay valid while the program runs.
 */
#include "widgets/CommandTable.h"

#include "widgets/CommandIds.h"

#include <QKeyEvent>

#include <iterator>

namespace {

// Texts stand as the program's resources give them, spelling and grammar corrected; each menu
// item has a key letter that no other item of its menu has.
const CommandText kCommands[] = {
    {ID_FILE_NEW, "&New", "Create a new banner", "New", "Ctrl+N"},
    {ID_FILE_OPEN, "&Open...", "Open an existing banner project", "Open", "Ctrl+O"},
    {ID_FILE_SAVE, "&Save", "Save the banner project", "Save", "Ctrl+S"},
    {ID_FILE_SAVE_AS, "Save &As...", "Save the banner project under a new name", "Save As", ""},
    {ID_EXPORT_GIF, "&GIF File", "Save the whole animation or the active frame as a GIF file",
     "Export to GIF File", ""},
    {ID_EXPORT_JPG, "&JPG File", "Save the active frame as a JPG file", "Export to JPG File", ""},
    {ID_EXPORT_PNG, "&PNG File", "Save the active frame as a PNG file", "Export to PNG File", ""},
    {ID_FILE_MRU_FILE1, "", "Open this banner project", "", ""},
    {ID_FILE_MRU_FILE1 + 1, "", "Open this banner project", "", ""},
    {ID_FILE_MRU_FILE1 + 2, "", "Open this banner project", "", ""},
    {ID_FILE_MRU_FILE4, "", "Open this banner project", "", ""},
    {ID_APP_EXIT, "E&xit", "Quit the program; asks to save the banner first", "Exit", ""},

    {ID_EDIT_UNDO, "&Undo", "Undo the last action", "Undo", "Ctrl+Z"},
    {ID_EDIT_REDO, "&Redo", "Redo the previously undone action", "Redo", "Ctrl+Y"},
    {ID_EDIT_CUT, "Cu&t", "Cut the selection and put it on the Clipboard", "Cut", "Ctrl+X"},
    {ID_EDIT_COPY, "&Copy", "Copy the selection and put it on the Clipboard", "Copy", "Ctrl+C"},
    {ID_EDIT_PASTE, "&Paste", "Insert Clipboard contents", "Paste", "Ctrl+V"},
    {ID_EDIT_CLEAR, "&Delete", "Erase the selection", "Erase", "Del"},
    {ID_RESIZE_CANVAS, "Resi&ze Canvas", "Modify canvas size", "Resize Canvas", ""},

    {ID_ZOOM_IN_2X, "&2x", "Show the banner twice as large", "", ""},
    {ID_ZOOM_IN_2X + 1, "&3x", "Show the banner three times as large", "", ""},
    {ID_ZOOM_IN_2X + 2, "&4x", "Show the banner four times as large", "", ""},
    {ID_ZOOM_IN_2X + 3, "&5x", "Show the banner five times as large", "", ""},
    {ID_ZOOM_IN_2X + 4, "&6x", "Show the banner six times as large", "", ""},
    {ID_ZOOM_IN_2X + 5, "&7x", "Show the banner seven times as large", "", ""},
    {ID_ZOOM_IN_8X, "&8x", "Show the banner eight times as large", "", ""},
    {ID_ZOOM_OUT_2X, "1/&2x", "Show the banner at half its size", "", ""},
    {ID_ZOOM_OUT_2X + 1, "1/&3x", "Show the banner at a third of its size", "", ""},
    {ID_ZOOM_OUT_2X + 2, "1/&4x", "Show the banner at a quarter of its size", "", ""},
    {ID_ZOOM_OUT_2X + 3, "1/&5x", "Show the banner at a fifth of its size", "", ""},
    {ID_ZOOM_OUT_2X + 4, "1/&6x", "Show the banner at a sixth of its size", "", ""},
    {ID_ZOOM_OUT_2X + 5, "1/&7x", "Show the banner at a seventh of its size", "", ""},
    {ID_ZOOM_OUT_8X, "1/&8x", "Show the banner at an eighth of its size", "", ""},
    {ID_ZOOM_ACTUAL_SIZE, "&Actual Size", "Show the banner at its actual size", "Actual Size", ""},
    {ID_VIEW_FRAMES_LIST, "&Frames List", "Show or hide the frames list", "Frames List", ""},
    {ID_VIEW_FRAME_TOOLBAR, "Frame &Toolbar", "Show or hide the frame toolbar", "Frame Toolbar",
     ""},
    {ID_VIEW_PAINT_TOOLBAR, "&Paint Toolbar", "Show or hide the paint toolbar", "Paint Toolbar",
     ""},
    {ID_VIEW_PROPERTIES_BAR, "P&roperties Bar", "Show or hide the object properties bar",
     "Properties Bar", ""},
    {ID_VIEW_OBJECTS_BAR, "O&bjects Bar", "Show or hide the preset objects bar", "Objects Bar", ""},

    // The paint toolbar's own buttons: a name each, shown as the button's tooltip.
    {ID_SELECT_TOOL, "Default mode", "", "Default mode", ""},
    {ID_POLYGON_TOOL, "custom-built polygon", "", "custom-built polygon", ""},
    {ID_ADD_TEXT_OBJECT, "Add text object", "", "Add text object", ""},
    {ID_ZOOM_IN, "Zoom in", "", "Zoom in", ""},
    {ID_ZOOM_OUT, "Zoom out", "", "Zoom out", ""},
    {ID_ACTUAL_SIZE, "Actual size", "", "Actual size", ""},

    {ID_ADD_IMAGE_OBJECT, "&Add Image Object...", "Add image object from image file",
     "Add Image Object", ""},
    {ID_DUPLICATE_OBJECTS, "&Duplicate Object(s)", "Duplicate the selected object(s)",
     "Duplicate Objects", ""},
    {ID_DELETE_OBJECTS, "De&lete Object(s)", "Delete selected objects", "Delete Selected Objects",
     ""},
    {ID_MOVE_FORWARD, "Move &Forward", "Move the selected object(s) forward",
     "Move the Selected Object(s) Forward", ""},
    {ID_MOVE_BACKWARD, "Move &Backward", "Move the selected object(s) backward",
     "Move the Selected Object(s) Backward", ""},
    {ID_MOVE_TO_FRONT, "Move to F&ront", "Move the selected object(s) to front",
     "Move the Selected Object(s) to Front", ""},
    {ID_MOVE_TO_BACK, "Move to B&ack", "Move the selected object(s) to back",
     "Move the Selected Object(s) to Back", ""},
    {ID_COMBINE_OBJECTS, "&Combine as Single Object",
     "Combine the selected objects into a single object",
     "Combine the Selected Objects into a Single Object", ""},
    {ID_MAKE_FRAME_SINGLE_OBJECT, "&Make Frame a Single Object", "Make the frame a single object",
     "Make the Frame a Single Object", ""},
    {ID_BACKGROUND_SHAPE, "&Shape", "View or modify the shape style of the background",
     "Background Shape", ""},
    {ID_BACKGROUND_FILL, "&Fill", "View or edit how the inside of the background is filled",
     "Background Fill", ""},
    {ID_BACKGROUND_BEVEL, "&Bevel/Texture",
     "View or edit the bevel or texture properties of the background", "Bevel and Texture", ""},

    {ID_ADD_FRAME, "&Add Frame", "Create a blank frame", "Create a Blank Frame", ""},
    {ID_ADD_FRAMES_FROM_FILES, "Add Frame(s) from &Image File(s)...",
     "Add frame(s) from image file(s)", "Add Frame(s) from Image File(s)", ""},
    {ID_DUPLICATE_FRAMES, "D&uplicate Frame(s)", "Duplicate the selected frame(s)",
     "Duplicate the Selected Frames", ""},
    {ID_DELETE_FRAMES, "&Delete Frame(s)", "Delete the selected frame(s)",
     "Delete the Selected Frame(s)", ""},
    {ID_REVERSE_ORDER, "&Reverse Order", "Reverse the order of the frames",
     "Reverse Order of the Frames", ""},
    {ID_MOVE_TO_FIRST_FRAME, "Move To &First Frame", "Move the selected frame(s) to the beginning",
     "Move the Selected Frames to the Beginning", ""},
    {ID_MOVE_TO_LAST_FRAME, "Move To &Last Frame", "Move the selected frame(s) to the end",
     "Move the Selected Frames to the End", ""},
    {ID_MOVE_TO_PREVIOUS_FRAME, "Move To &Previous Frame",
     "Move the selected frame(s) back one place", "Move the Selected Frame(s) Back", ""},
    {ID_MOVE_TO_NEXT_FRAME, "Move To &Next Frame", "Move the selected frame(s) forward one place",
     "Move the Selected Frame(s) Forward", ""},
    {ID_FRAME_DELAY, "De&lay...", "Edit or view the frame delay", "", ""},

    {32873, "&Static", "", "", ""},
    {32906, "&Turn Page", "", "", ""},
    {32907, "&Wave", "", "", ""},
    {32890, "&Side Roll", "", "", ""},
    {32911, "&Gate 3D", "", "", ""},
    {32899, "&Flip 3D", "", "", ""},
    {32912, "&Rotate 3D", "", "", ""},
    {32875, "&Move Slider", "", "", ""},
    {32887, "&Expand", "", "", ""},
    {32895, "&Rotate", "", "", ""},
    {32900, "Rotate Rect&angle", "", "", ""},
    {32888, "&Crush", "", "", ""},
    {32889, "Crush Re&veal", "", "", ""},
    {32896, "&Quarters Slider", "", "", ""},
    {32898, "&Zoom", "", "", ""},
    {32902, "&Pull", "", "", ""},
    {32903, "Stretch S&lider", "", "", ""},
    {32904, "&Stretch", "", "", ""},
    {32877, "&Blinds", "", "", ""},
    {32878, "&Ellipse", "", "", ""},
    {32879, "&Diamond", "", "", ""},
    {32880, "&Squares", "", "", ""},
    {32881, "&Circles", "", "", ""},
    {32882, "Dia&monds", "", "", ""},
    {32883, "Diss&olve", "", "", ""},
    {32885, "C&locks", "", "", ""},
    {32916, "S&weep", "", "", ""},
    {32886, "Eye O&pen", "", "", ""},
    {32891, "&Random Squares", "", "", ""},
    {32892, "Random B&ars", "", "", ""},
    {32893, "Reveal &V", "", "", ""},
    {32894, "&Triangles", "", "", ""},
    {32901, "T&ie", "", "", ""},
    {32915, "&Light", "", "", ""},
    {32884, "&Mosaic", "", "", ""},
    {32897, "St&ripe", "", "", ""},
    {32937, "&Gray", "Gray", "", ""},
    {32938, "&Emboss", "Emboss", "Emboss", ""},
    {32939, "&Brightness && Contrast", "", "", ""},
    {32940, "&Noise", "Noise", "", ""},

    {ID_APP_ABOUT, "&About Vantora...", "Show the program's version and how to reach its maker",
     "About", ""},
    {ID_HELP_FINDER, "&Help Topics", "Open the help page", "Help Topics", ""},
    {ID_CONTEXT_HELP, "&Help", "Open the help page", "Help", ""},
    {ID_DEFAULT_HELP, "", "Open the help page", "", "F1"},
    {ID_BUGS_REPORT, "&Bug or Suggestion Report",
     "Open the support page to report a bug or make a suggestion", "", ""},
};

// Pairs an effect's menu id with its plain name. The menu text cannot serve as the name: it
// carries key letter marks and doubles a real ampersand, as in "&Brightness && Contrast" against
// "Brightness & Contrast".
struct EffectName {
    // Each id here also has a row in kCommands, which holds the text of the menu item; a new
    // effect needs both rows.
    UINT id;
    const char* name;
};

// The names differ from the menu texts in one place ("Side Roll").
const EffectName kEffectNames[] = {
    {32873, "Static"},       {32906, "Turn Page"},        {32907, "Wave"},
    {32890, "Slide Roll"},   {32911, "Gate 3D"},          {32899, "Flip 3D"},
    {32912, "Rotate 3D"},    {32875, "Move Slider"},      {32887, "Expand"},
    {32895, "Rotate"},       {32900, "Rotate Rectangle"}, {32888, "Crush"},
    {32889, "Crush Reveal"}, {32896, "Quarters Slider"},  {32898, "Zoom"},
    {32902, "Pull"},         {32903, "Stretch Slider"},   {32904, "Stretch"},
    {32877, "Blinds"},       {32878, "Ellipse"},          {32879, "Diamond"},
    {32880, "Squares"},      {32881, "Circles"},          {32882, "Diamonds"},
    {32883, "Dissolve"},     {32885, "Clocks"},           {32916, "Sweep"},
    {32886, "Eye Open"},     {32891, "Random Squares"},   {32892, "Random Bars"},
    {32893, "Reveal V"},     {32894, "Triangles"},        {32901, "Tie"},
    {32915, "Light"},        {32884, "Mosaic"},           {32897, "Stripe"},
    {32937, "Gray"},         {32938, "Emboss"},           {32939, "Brightness & Contrast"},
    {32940, "Noise"},
};

} // namespace

// Null when the id has no row, as for ID_EDIT_SELECT_ALL or ID_LINE_TOOL; the router then makes
// the action without text. A row that is found can still hold empty strings, as the recent file
// items do, but no null pointers, and callers rely on that when they test the first character.
const CommandText* FindCommandText(UINT id) {
    // By reference, because the address of the entry is returned: a copy would be gone when the
    // function ends. The first match wins, so a second row with the same id would never be found.
    // The rows need not be in the order of their ids.
    for (const CommandText& entry : kCommands)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

// The table's key comes first and stays the primary one, which Qt shows beside the menu item; the
// platform's own keys follow. Redo therefore shows Ctrl+Y even where the platform's usual key is
// Ctrl+Shift+Z, and both work.
QList<QKeySequence> CommandKeys(UINT id) {
    QList<QKeySequence> keys;
    // Skips a missing row and an empty key text alike. Without the second test a command with no
    // key would get an empty key sequence in its list instead of an empty list.
    if (const CommandText* text = FindCommandText(id); text && *text->keys)
        keys.append(QKeySequence(QString::fromLatin1(text->keys)));
    // Undo and Redo alone take the platform's bindings as well. Other commands keep to the table:
    // Copy has Ctrl+C here and no further key, even where the platform binds another one to
    // copying.
    if (id == ID_EDIT_UNDO || id == ID_EDIT_REDO) {
        const auto standard = id == ID_EDIT_UNDO ? QKeySequence::Undo : QKeySequence::Redo;
        // The platform's list can contain the table's key, as it does where Ctrl+Z is the standard
        // Undo. The test for it keeps the same key from being entered twice on one action.
        for (const QKeySequence& key : QKeySequence::keyBindings(standard))
            if (!keys.contains(key))
                keys.append(key);
    }
    // Empty for a command without keys, which leaves its action to menus, buttons and direct
    // calls.
    return keys;
}

// The router compares the result for equality with whole shortcuts, so it must be built just as
// they are: one key with its modifiers. Ctrl and Z pressed together give the same sequence as the
// table's text "Ctrl+Z". A shortcut of two key strokes in a row would never equal it.
QKeySequence PressedKey(const QKeyEvent& event) {
    // These two flags tell where a key sits or which keyboard group is active, and the shortcuts
    // in the table do not have them. If the keypad flag stayed, Del on the numeric keypad would
    // not match the "Del" of ID_EDIT_CLEAR. Shift, Ctrl, Alt and Meta stay, as they tell one
    // shortcut from another: Ctrl+Shift+Z is not Ctrl+Z.
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    // A modifier pressed by itself arrives as a key of its own and gives a sequence that equals
    // none of the table's keys.
    return QKeySequence(QKeyCombination(modifiers, Qt::Key(event.key())));
}

// The ids from ID_EFFECT_FIRST to ID_EFFECT_LAST have gaps: 32873 gives "Static", but 32874 has no
// row and gives null. Code that walks the whole range has to test each result before it uses the
// name as a string.
const char* EffectCommandName(UINT id) {
    for (const EffectName& entry : kEffectNames)
        if (entry.id == id)
            return entry.name;
    // Also reached for ids outside the effect range, so a null result can serve to tell that a
    // command is not an effect.
    return nullptr;
}
