#include "ui/dialogs/CPUserAssistant.h"

#include "foundation/CPException.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/PictureControl.h"
#include "resources/DialogTemplates.h"
#include "ui/dialogs/CPUserAssistantItem.h"

#include <utility>

namespace {

constexpr int16_t kAssistantTextList = 262;
constexpr int16_t kTextNext = 1;      // 26201 "Suite"
constexpr int16_t kTextFinish = 2;    // 26202 "Fin"
constexpr int16_t kTextPoolEmpty = 3; // 26203, "^1" the pool's name
constexpr int16_t kTextFirstPool = 4; // 26204 to 26210, the pools' names
constexpr int16_t kTitleFontSize = 12;
constexpr CPAssistPlacement kTitlePlacement{2, 0, 0, 10, 0, 20};
constexpr CPAssistPlacement kExplanationPlacement{2, 0, 0, 10, 0, 30};

struct PoolRange {
    int32_t first;
    int32_t last;
};
// In the order of CPAssistPool.
constexpr PoolRange kPools[] = {{110, 129}, {130, 138}, {140, 148}, {150, 158},
                                {160, 168}, {170, 172}, {175, 177}};

} // namespace

CPUserAssistant::CPUserAssistant(const Str255& title, int16_t textFont, int16_t textSize)
    : CPDialog(kTemplateId, nullptr, &title, kNextId, kQuitId)
{
    mTitle = std::make_unique<CPUserAssistStaticText>(this, kTitlePlacement);
    mExplanation = std::make_unique<CPUserAssistExplanation>(this, kExplanationPlacement);
    ShowItems(kFirstPageControl, kLastPageControl, false);
    mTitle->SetFont(0, kTitleFontSize, 0);
    mExplanation->SetFont(textFont, textSize, 0);
    if (GetWindow())
        port::gui::ShowProgramPicture(*GetWindow(), kPictureId, port::gui::kAssistantBitmapId);
}

CPUserAssistant::~CPUserAssistant()
{
    mExplanation.reset();
    mTitle.reset();
}

namespace {

// Whether control `a` stands above `b` on the page (or level with it, to its left).
bool Above(const port::gui::DialogWindow& window, int32_t a, int32_t b)
{
    port::gui::WindowRect first;
    port::gui::WindowRect second;
    if (!window.GetControlRect(a, first) || !window.GetControlRect(b, second))
        return false;
    return first.top < second.top || (first.top == second.top && first.left < second.left);
}

// The shown, enabled round button of the page that is checked, nearest the top; 0 for none.
int32_t TopmostCheckedRoundButton(const port::gui::DialogWindow& window)
{
    int32_t found = 0;
    const PoolRange& radios = kPools[size_t(CPAssistPool::kRadio)];
    for (int32_t id = radios.first; id <= radios.last; ++id)
        if (window.IsControlVisible(id) && window.IsControlEnabled(id) && window.GetCheck(id) == 1 &&
            (found == 0 || Above(window, id, found)))
            found = id;
    return found;
}

} // namespace

int32_t& CPUserAssistant::Counter(CPAssistPool pool)
{
    switch (pool) {
    case CPAssistPool::kStatic:
        return mNextStaticId;
    case CPAssistPool::kEdit:
        return mNextEditId;
    case CPAssistPool::kButton:
        return mNextButtonId;
    case CPAssistPool::kCheckBox:
        return mNextCheckBoxId;
    case CPAssistPool::kRadio:
        return mNextRadioId;
    case CPAssistPool::kList:
        return mNextListId;
    case CPAssistPool::kCombo:
        break;
    }
    return mNextComboId;
}

int32_t CPUserAssistant::NextId(CPAssistPool pool)
{
    int32_t& counter = Counter(pool);
    // A page that asks for more controls than the template holds would reuse another kind's.
    if (counter > kPools[size_t(pool)].last) {
        Str255 message = Str255::FromStringTable(kAssistantTextList, kTextPoolEmpty);
        const Str255 name = Str255::FromStringTable(kAssistantTextList, int16_t(kTextFirstPool + int(pool)));
        ReplacePlaceholder(message.GetPtr(), 1, name.GetPtr());
        throw CPException(message.GetPtr());
    }
    return counter++;
}

void CPUserAssistant::ReleaseId(CPAssistPool pool)
{
    int32_t& counter = Counter(pool);
    if (counter > kPools[size_t(pool)].first)
        --counter;
}

bool CPUserAssistant::Run()
{
    int16_t step = int16_t(mCurrentStep);
    const Rect cursor = mLayoutCursor;
    Show();
    for (;;) {
        int16_t probe = step;
        const bool hasNext = GetNextStep(probe);
        const Str255 caption = Str255::FromStringTable(kAssistantTextList, hasNext ? kTextNext : kTextFinish);
        if (GetWindow())
            GetWindow()->SetControlText(kNextId, std::string(caption.View()));
        EnableControl(kNextId, true);
        probe = step;
        EnableControl(kBackId, GetPreviousStep(probe));
        mLayoutCursor = cursor;
        mExplanation->Reset();
        ShowItems(kFirstPageControl, kLastPageControl, false);

        mPageStarts = true;
        switch (RunStep(step)) {
        case kQuitId:
            return false;
        case kNextId:
            if (!GetNextStep(step)) {
                Finish();
                return true;
            }
            break;
        case kBackId:
            if (!GetPreviousStep(step))
                step = 1;
            break;
        default:
            break; // the same step again
        }
    }
}

int32_t CPUserAssistant::WaitItemHit()
{
    if (std::exchange(mPageStarts, false))
        FocusPageStart();
    return CPDialog::WaitItemHit();
}

// A page starts where it put the focus itself, else on its first choice from the top: a field
// that takes typing (a text, a list that holds rows, a combo) or the round button checked in its
// group; a page without one starts on "Suite", so Return goes on until the person moves the
// focus, or with "Suite" disabled on its first box. Never on "Quitter", the window's first
// control, nor in an empty list, whose keys choose nothing.
void CPUserAssistant::FocusPageStart()
{
    port::gui::DialogWindow* window = GetWindow();
    if (window == nullptr)
        return;
    const int32_t focus = window->GetFocusControl();
    if (focus >= kFirstPageControl && focus <= kLastPageControl && window->IsControlVisible(focus) &&
        window->IsControlEnabled(focus))
        return;
    int32_t start = window->TopmostControl(kFirstPageControl, kLastPageControl);
    const int32_t checked = TopmostCheckedRoundButton(*window);
    if (checked != 0 && (start == 0 || Above(*window, checked, start)))
        start = checked;
    if (start == 0 && window->IsControlEnabled(kNextId))
        start = kNextId;
    if (start == 0)
        start = window->TopmostControl(kFirstPageControl, kLastPageControl, true);
    if (start != 0)
        window->SetFocusControl(start);
}
