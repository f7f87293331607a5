// The sixteen ready-made objects: eight formatted texts and eight buttons. Each factory builds a
// new item at (0, 0), reference count 0, holding a shape drawable (no bitmap yet) whose element
// carries the preset's outline, fill, stroke, bevel, texture and shadow. The caller owns the
// item: it adds a reference when it stores it, or releases it. Two calls share nothing: every
// built-in image is a new source; one that cannot be made is a source of its number without
// pixels.
#pragma once

class CObjItem;

CObjItem* CreatePresetText1();
CObjItem* CreatePresetText2();
CObjItem* CreatePresetText3();
CObjItem* CreatePresetText4();
CObjItem* CreatePresetText5();
CObjItem* CreatePresetText6();
CObjItem* CreatePresetText7();
CObjItem* CreatePresetText8();

CObjItem* CreatePresetButton1();
CObjItem* CreatePresetButton2();
CObjItem* CreatePresetButton3();
CObjItem* CreatePresetButton4();
CObjItem* CreatePresetButton5();
CObjItem* CreatePresetButton6();
CObjItem* CreatePresetButton7();
CObjItem* CreatePresetButton8();

// Index 0..7 calls the factory of that number plus one; any other index gives null and makes
// nothing.
CObjItem* CreatePresetTextByIndex(int index);
CObjItem* CreatePresetButtonByIndex(int index);
