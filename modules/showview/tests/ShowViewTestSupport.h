#pragma once
// What the show-view tests share: a page over a test folder, a view over a recording context,
// a command target that records the commands it obeys, and small BMP pictures made in memory.

#include "foundation/CPCommandHandler.h"
#include "foundation/ScriptLocation.h"
#include "foundation/Str255.h"
#include "foundation/tests/FileTestFolder.h"
#include "modules/showview/CPShowView.h"
#include "modules/showview/CPShowViewItem.h"
#include "modules/showview/CPShowViewView.h"
#include "modules/showview/CPShowViewWindow.h"
#include "port/gui/RecordingContext.h"
#include "port/sys/Clock.h"
#include "ui/views/CPGraphicEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

inline Str255 S(std::string_view utf8)
{
    return Str255::FromUtf8(utf8);
}

// A 24-bit BMP of width x height in one colour; `dotsPerMetre` 0 leaves the resolution unset.
inline std::string MakeBmp(int32_t width, int32_t height, int32_t dotsPerMetre = 0, uint32_t rgb = 0x3366CC)
{
    const int32_t rowSize = (width * 3 + 3) / 4 * 4;
    const int32_t dataSize = rowSize * height;
    std::string bytes(size_t(54 + dataSize), '\0');
    auto put32 = [&bytes](size_t at, int32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + size_t(i)] = char((uint32_t(v) >> (8 * i)) & 0xFF);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, 54 + dataSize);
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    bytes[26] = 1;
    bytes[28] = 24;
    put32(34, dataSize);
    put32(38, dotsPerMetre);
    put32(42, dotsPerMetre);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const size_t at = size_t(54 + y * rowSize + x * 3);
            bytes[at] = char(rgb & 0xFF);
            bytes[at + 1] = char((rgb >> 8) & 0xFF);
            bytes[at + 2] = char((rgb >> 16) & 0xFF);
        }
    }
    return bytes;
}

class RecordingTarget : public CPCommandHandler {
public:
    void CommandHook() override {}
    bool FindCommandStatus(int32_t, bool* enabled, bool*) override
    {
        *enabled = true;
        return true;
    }
    bool ObeyCommand(int32_t command) override
    {
        commands.push_back(command);
        return true;
    }
    std::vector<int32_t> commands;
};

// A view whose client area is a recording context of 800 x 600.
class RecordingView : public CPShowViewView {
public:
    port::gui::DrawContext* BeginClientDrawing(Rect& client) override
    {
        client = Rect{0, 0, 600, 800};
        ++opened;
        return &context;
    }
    void EndClientDrawing() override { ++closed; }
    port::gui::RecordingContext context;
    int opened = 0;
    int closed = 0;
};

class RecordingFrame : public CPShowViewWindow {
public:
    void ShowFrame() override { shown = true; }
    void HideFrame() override { shown = false; }
    bool shown = false;
};

// A page over the test folder with its frame and view linked.
class ShowViewTest : public FileTestFolder {
protected:
    void SetUp() override
    {
        FileTestFolder::SetUp();
        mPage = std::make_unique<CPShowView>(&mTarget, ScriptLocation(Folder()), CPFileSpec{}, false);
        mFrame.SetShowView(mPage.get());
        mView.SetShowView(mPage.get());
    }
    void TearDown() override
    {
        mPage.reset();
        port::SetFrozenLocalTime(std::nullopt);
        FileTestFolder::TearDown();
    }
    // Writes the script (UTF-8 here, Windows-1252 on disk) and runs it.
    void Run(const std::string& text, const std::string& name = "Script.SVS")
    {
        Make(name, ToStored(text));
        mPage->RunScript(S(name));
    }
    static std::string ToStored(const std::string& utf8)
    {
        std::string stored;
        size_t start = 0;
        // Lines can pass 255 characters; each is converted on its own.
        while (start <= utf8.size()) {
            const size_t end = utf8.find('\n', start);
            const std::string line = utf8.substr(start, end == std::string::npos ? std::string::npos : end - start);
            stored += std::string(Str255::FromUtf8(line).View());
            if (end == std::string::npos)
                break;
            stored += "\r\n";
            start = end + 1;
        }
        return stored;
    }
    CPGraphicEnv Env()
    {
        CPGraphicEnv env;
        InitGraphicEnv(env, &mView.context);
        return env;
    }
    std::vector<port::gui::DrawCall> Calls(std::string_view op) const { return mView.context.CallsNamed(op); }
    std::string Variable(std::string_view name) const
    {
        int32_t number = 0;
        Str255 value;
        return mPage->GetVariable(S(name), number, value) ? value.ToUtf8() : "(absent)";
    }
    CPShowViewItem* Item(std::string_view name) const
    {
        CPShowViewItem* item = nullptr;
        return mPage->FindItem(S(name), item) ? item : nullptr;
    }
    void Move(int32_t h, int32_t v) { mView.OnPointer(h, v); }
    void Press(int32_t h, int32_t v) { mView.OnLButtonDown(h, v); }
    void Release(int32_t h, int32_t v) { mView.OnLButtonUp(h, v); }

    RecordingTarget mTarget;
    RecordingFrame mFrame;
    RecordingView mView;
    std::unique_ptr<CPShowView> mPage;
};
