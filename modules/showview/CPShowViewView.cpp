#include "modules/showview/CPShowViewView.h"

#include "modules/showview/CPShowView.h"
#include "modules/showview/CPShowViewWindow.h"
#include "ui/views/CPGraphicEnv.h"

CPShowViewWindow::~CPShowViewWindow()
{
    if (mShowView != nullptr && mShowView->GetFrameWindow() == this)
        mShowView->LinkFrame(nullptr);
}

CPShowViewWindow* CPShowViewWindow::SetShowView(CPShowView* page)
{
    if (mShowView != nullptr && mShowView->GetFrameWindow() == this)
        mShowView->LinkFrame(nullptr);
    mShowView = page;
    if (page != nullptr)
        page->LinkFrame(this);
    return this;
}

CPShowViewView::~CPShowViewView()
{
    if (mShowView != nullptr && mShowView->GetView() == this)
        mShowView->LinkView(nullptr);
}

CPShowViewView* CPShowViewView::SetShowView(CPShowView* page)
{
    if (mShowView != nullptr && mShowView->GetView() == this)
        mShowView->LinkView(nullptr);
    mShowView = page;
    if (page != nullptr)
        page->LinkView(this);
    return this;
}

void CPShowViewView::OnDraw(port::gui::DrawContext& context, const Rect& client)
{
    if (mShowView == nullptr)
        return;
    CPGraphicEnv env;
    InitGraphicEnv(env, &context);
    mShowView->Draw(env, client, client);
}

void CPShowViewView::OnPointer(int32_t h, int32_t v)
{
    PassPointer(Pointer::kMove, h, v);
}

void CPShowViewView::OnLButtonDown(int32_t h, int32_t v)
{
    PassPointer(Pointer::kDown, h, v);
}

void CPShowViewView::OnLButtonUp(int32_t h, int32_t v)
{
    PassPointer(Pointer::kUp, h, v);
}

void CPShowViewView::PassPointer(Pointer what, int32_t h, int32_t v)
{
    if (mShowView == nullptr)
        return;
    Rect client;
    port::gui::DrawContext* context = BeginClientDrawing(client);
    if (context == nullptr)
        return;
    CPGraphicEnv env;
    InitGraphicEnv(env, context);
    // The page catches what its items raise; the context is given back in every case.
    struct End {
        CPShowViewView& view;
        ~End() { view.EndClientDrawing(); }
    } end{*this};
    const int16_t h16 = int16_t(h);
    const int16_t v16 = int16_t(v);
    switch (what) {
    case Pointer::kMove:
        mShowView->MouseMove(env, client, h16, v16);
        break;
    case Pointer::kDown:
        mShowView->MouseDown(env, client, h16, v16);
        break;
    case Pointer::kUp:
        mShowView->MouseUp(env, client, h16, v16);
        break;
    }
}

void CPShowViewView::OnTimer()
{
    if (mShowView == nullptr)
        return;
    try {
        mShowView->Tick();
    } catch (...) {
    }
}
