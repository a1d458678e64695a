#pragma once

// Teaches the screen reader interface the controls that draw themselves:
// the month calendar (a table "Calendar" of day cells named by their full
// date), the gauge (a progress bar with its value and text) and the
// keyboard links. Call before the first window opens; calling again does
// nothing.
void InstallAccessibleControls();
