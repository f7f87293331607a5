// The document's own commands on the router: File > Export (GIF, JPG, PNG), Edit > Undo and
// Redo, Resize Canvas and the three background items of the Object menu, the Preset Objects
// bar's texts, buttons and background pictures, and the Effect menu. Each acts on the current
// document and is disabled while what it needs (the document, its frames, the editing view's
// frame, the main view) is missing.
#pragma once

class CCommandRouter;
class CMainFrame;

void RegisterDocumentCommands(CCommandRouter& router, CMainFrame& frame);
