#pragma once
// The about picture that the about command shows before its assistant.

// Dialog 999 without a time limit, until the user clicks or presses a key.
void ShowAboutSplash();
