// Asks for the image files that Add Frame(s) from Image File(s) turns into frames.
#pragma once

#include <string>
#include <vector>

class QWidget;

// The chosen paths in the dialog's order; empty when the user cancels.
std::vector<std::string> ChooseFrameImageFiles(QWidget* parent);
