#pragma once
// The about boxes: the picture (100), whose tap opens the program's details (169) with its
// small picture scaled to the screen's resolution.

#include "port/device/DeviceSettings.h"
#include "port/gui/DialogWindow.h"

class CAboutDlg {
public:
    explicit CAboutDlg(const port::device::DeviceSettings& settings) : mSettings(settings) {}
    void DoModal();

private:
    const port::device::DeviceSettings& mSettings;
};

class CAbout2Dlg {
public:
    explicit CAbout2Dlg(const port::device::DeviceSettings& settings) : mSettings(settings) {}
    void DoModal();
    // The picture's rectangle at the screen's resolution, its top left unchanged.
    static port::gui::WindowRect ScaledPicture(const port::gui::WindowRect& rect,
                                               const port::device::DeviceSettings& settings);

private:
    const port::device::DeviceSettings& mSettings;
};
