#pragma once
// What assistive technology sees of the controls that Qt cannot describe by
// itself: the chooser as a combo box, the list boxes as lists of rows, the
// time fields as text, the buttons the frame draws, the header bars'
// sections, and group boxes without the hidden lists.

// The program installs them once its QApplication exists; the controls work
// the same without them, and only what assistive technology reads changes.
void InstallAccessibility();
