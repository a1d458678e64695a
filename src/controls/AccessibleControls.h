#pragma once

// Teaches the screen reader interface the controls that draw themselves:
// the month calendar (a table "Calendar" of day cells named by their full
// date), the gauge (a progress bar with its value and text) and the
// keyboard links. Each of them calls it when it is made, before anyone
// asks for its interface; calling again does nothing.
void InstallAccessibleControls();
