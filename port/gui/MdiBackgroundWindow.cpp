/*
 * Lays a view window straight on the viewport of the frame's area, not as a sub-window, so it
 * stays out of the area's activation order, while an event filter on that viewport keeps it fitted
 * and lowest.
 */
#include "port/gui/MdiBackgroundWindow.h"

#include "port/gui/MdiWindow.h"
#include "port/gui/ViewWindow.h"

#include <QEvent>
#include <QMdiArea>
#include <QObject>
#include <QWidget>

namespace port::gui {

// Keeps the content over the whole client area and below the child windows.
class MdiBackgroundWindow::Keeper : public QObject {
public:
    Keeper(QWidget* viewport, ViewWindow& view) : mViewport(viewport), mView(view)
    {
        mViewport->installEventFilter(this);
        Fit();
    }
    ~Keeper() override
    {
        if (mViewport != nullptr)
            mViewport->removeEventFilter(this);
    }
    void Fit()
    {
        mView.SetGeometry(0, 0, mViewport->width(), mViewport->height());
        mView.Widget()->lower();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A widget added to the viewport stacks above its siblings, so the content is lowered
        // again; a resize to 800 by 600 gives it 0, 0, 800, 600.
        if (watched == mViewport && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded))
            Fit();
        // The viewport still handles the event itself.
        return false;
    }

private:
    QWidget* mViewport;
    ViewWindow& mView;
};

MdiBackgroundWindow::MdiBackgroundWindow(MdiFrame& frame, WindowHandler* handler)
    : mView(std::make_unique<ViewWindow>(nullptr, DeviceRect{}, handler))
{
    QWidget* viewport = frame.Area()->viewport();
    QWidget* widget = mView->Widget();
    widget->setParent(viewport);
    widget->setFocusPolicy(Qt::NoFocus);
    widget->setAttribute(Qt::WA_ShowWithoutActivating);
    widget->hide();
    // Made after the reparenting, so the content's own arrival does not reach the filter.
    mKeeper = std::make_unique<Keeper>(viewport, *mView);
}

MdiBackgroundWindow::~MdiBackgroundWindow()
{
    // The filter goes first, since Fit uses the view by reference.
    mKeeper.reset();
}

void MdiBackgroundWindow::Show()
{
    mKeeper->Fit();
    mView->Show();
    mView->Widget()->lower();
}

void MdiBackgroundWindow::Hide()
{
    mView->Hide();
}

bool MdiBackgroundWindow::IsVisible() const
{
    return mView->IsVisible();
}

} // namespace port::gui
