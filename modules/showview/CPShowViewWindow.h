#pragma once
// The frame that hosts a show view's page: a window that never takes activation and stays
// behind the module windows. The desktop derives the real frame; tests use a plain one. The
// link to the page is not owned; either end going first unlinks both.

class CPShowView;

class CPShowViewWindow {
public:
    CPShowViewWindow() = default;
    virtual ~CPShowViewWindow();
    CPShowViewWindow(const CPShowViewWindow&) = delete;
    CPShowViewWindow& operator=(const CPShowViewWindow&) = delete;

    // Sets both ends of the link; answers the frame.
    CPShowViewWindow* SetShowView(CPShowView* page);
    CPShowView* GetShowView() const { return mShowView; }
    // The page going away.
    void Unlink() { mShowView = nullptr; }

    virtual void ShowFrame() {}
    virtual void HideFrame() {}

private:
    CPShowView* mShowView = nullptr;
};
