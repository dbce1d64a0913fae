#include "port/gui/ColorChooser.h"

#include "port/gui/GuiApplication.h"
#include "port/gui/ModalScope.h"
#include "port/gui/ScriptedUser.h"

#include <QColorDialog>

namespace port::gui {

namespace {

ScriptedColorChooser* sCurrent = nullptr;

std::optional<ChosenColor> RunQtColorChooser(const ChosenColor& current)
{
    EnsureApplication();
    ModalScope modal(false);
    const QColor chosen =
        QColorDialog::getColor(QColor(current.red, current.green, current.blue), modal.Opener());
    modal.GiveBack();
    if (!chosen.isValid())
        return std::nullopt;
    return ChosenColor{uint8_t(chosen.red()), uint8_t(chosen.green()), uint8_t(chosen.blue())};
}

} // namespace

std::optional<ChosenColor> RunColorChooser(const ChosenColor& current)
{
    if (sCurrent)
        return sCurrent->Take(current);
    if (ScriptedUser::Current())
        throw ScriptedUserError("colour chooser: no answer queued");
    return RunQtColorChooser(current);
}

ScriptedColorChooser::ScriptedColorChooser() : mPrevious(sCurrent)
{
    sCurrent = this;
}

ScriptedColorChooser::~ScriptedColorChooser()
{
    sCurrent = mPrevious;
}

ScriptedColorChooser& ScriptedColorChooser::Answer(ChosenColor color)
{
    mAnswers.emplace_back(color);
    return *this;
}

ScriptedColorChooser& ScriptedColorChooser::Cancel()
{
    mAnswers.emplace_back(std::nullopt);
    return *this;
}

std::optional<ChosenColor> ScriptedColorChooser::Take(const ChosenColor& current)
{
    mLast = current;
    if (mAnswers.empty())
        throw ScriptedUserError("colour chooser: no answer queued");
    std::optional<ChosenColor> answer = mAnswers.front();
    mAnswers.pop_front();
    return answer;
}

} // namespace port::gui
