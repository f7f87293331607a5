#include "shell/PresetedObjectsBar.h"

// Stand-in until the preset pages are written: an empty bar.
CPresetedObjectsBar::CPresetedObjectsBar(QWidget* parent)
    : QDockWidget(QStringLiteral("Preset Objects"), parent) {
    setObjectName(QStringLiteral("1095")); // the bar's id
    setWidget(new QWidget(this));
}

void CPresetedObjectsBar::RegisterCommands(CCommandRouter&) {}
