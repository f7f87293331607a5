// Command ids of menus, toolbars, keys and gallery buttons. The numbers are part of the
// program's resources: the command table, the menus and the galleries derive items from them.
#pragma once

#include "platform/WinTypes.h"

// File
constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_FILE_SAVE_AS = 57604;
constexpr UINT ID_FILE_MRU_FILE1 = 57616;
constexpr UINT ID_FILE_MRU_FILE4 = 57619;
constexpr UINT ID_EXPORT_GIF = 32796;
constexpr UINT ID_EXPORT_JPG = 32798;
constexpr UINT ID_EXPORT_PNG = 32799;
constexpr UINT ID_APP_EXIT = 57665;

// Edit
constexpr UINT ID_EDIT_CLEAR = 57632;
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_EDIT_SELECT_ALL = 57642;
constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_EDIT_REDO = 57644;
constexpr UINT ID_RESIZE_CANVAS = 32837;

// View
constexpr UINT ID_ZOOM_ACTUAL_SIZE = 32815;
constexpr UINT ID_ZOOM_IN_2X = 32816; // .. 32822 for 8x
constexpr UINT ID_ZOOM_IN_8X = 32822;
constexpr UINT ID_ZOOM_OUT_2X = 32823; // .. 32829 for 1/8x
constexpr UINT ID_ZOOM_OUT_8X = 32829;
constexpr UINT ID_VIEW_FRAMES_LIST = 32831;
constexpr UINT ID_VIEW_FRAME_TOOLBAR = 32834;
constexpr UINT ID_VIEW_PAINT_TOOLBAR = 32835;
constexpr UINT ID_VIEW_PROPERTIES_BAR = 32836;
constexpr UINT ID_VIEW_OBJECTS_BAR = 32845;

// Object
constexpr UINT ID_ADD_IMAGE_OBJECT = 32782;
constexpr UINT ID_DUPLICATE_OBJECTS = 32807;
constexpr UINT ID_DELETE_OBJECTS = 32843;
constexpr UINT ID_MOVE_FORWARD = 32813;
constexpr UINT ID_MOVE_BACKWARD = 32778;
constexpr UINT ID_MOVE_TO_FRONT = 32809;
constexpr UINT ID_MOVE_TO_BACK = 32812;
constexpr UINT ID_COMBINE_OBJECTS = 32810;
constexpr UINT ID_MAKE_FRAME_SINGLE_OBJECT = 32811;
constexpr UINT ID_BACKGROUND_SHAPE = 32839;
constexpr UINT ID_BACKGROUND_FILL = 32840;
constexpr UINT ID_BACKGROUND_BEVEL = 32841;

// Frame
constexpr UINT ID_ADD_FRAME = 32771;
constexpr UINT ID_ADD_FRAMES_FROM_FILES = 32772;
constexpr UINT ID_DUPLICATE_FRAMES = 32773;
constexpr UINT ID_DELETE_FRAMES = 32774;
constexpr UINT ID_REVERSE_ORDER = 32775;
constexpr UINT ID_MOVE_TO_FIRST_FRAME = 32776;
constexpr UINT ID_MOVE_TO_LAST_FRAME = 32791;
constexpr UINT ID_MOVE_TO_PREVIOUS_FRAME = 32777;
constexpr UINT ID_MOVE_TO_NEXT_FRAME = 32779;
constexpr UINT ID_FRAME_DELAY = 32814;

// Effect menu items: 32873 .. 32940 (EffectCommandName gives each item's effect).
constexpr UINT ID_EFFECT_FIRST = 32873;
constexpr UINT ID_EFFECT_LAST = 32940;

// Help
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_HELP_FINDER = 57667;
constexpr UINT ID_CONTEXT_HELP = 57669;
constexpr UINT ID_DEFAULT_HELP = 57671;
constexpr UINT ID_BUGS_REPORT = 32806;

// Editing view
constexpr UINT ID_SELECT_TOOL = 32780;
constexpr UINT ID_PICK_FILLED_COLOR = 32871;
constexpr UINT ID_PICK_STROKEN_COLOR = 32872;
constexpr UINT ID_POLYGON_TOOL = 32785;
constexpr UINT ID_ADD_TEXT_OBJECT = 32786;
constexpr UINT ID_ZOOM_IN = 32787;
constexpr UINT ID_ZOOM_OUT = 32788;
constexpr UINT ID_ACTUAL_SIZE = 32789;
constexpr UINT ID_LINE_TOOL = 32848;
constexpr UINT ID_CURVE3_TOOL = 32849;
constexpr UINT ID_CURVE4_TOOL = 32850;
constexpr UINT ID_SHAPE_FIRST = 32852; // .. 32869, the 18 preset shapes in kind order
constexpr UINT ID_SHAPE_LAST = 32869;
constexpr UINT ID_SYMBOL1_FIRST = 46327; // the first symbol set
constexpr UINT ID_SYMBOL1_LAST = 46550;
constexpr UINT ID_SYMBOL2_FIRST = 47327; // the second symbol set
constexpr UINT ID_SYMBOL2_LAST = 47550;
