#pragma once
// The dialog of every step-by-step assistant (template 10): a picture on the left, a title and an
// explanation above the page area, pools of hidden controls that the pages' items take, and the
// buttons "Quitter" (100), "Retour" (102) and "Suite"/"Fin" (101). Subclasses supply the steps:
// RunStep builds and runs one page, GetNextStep and GetPreviousStep move between them.

#include "foundation/Rect.h"
#include "ui/dialogs/CPDialog.h"

#include <cstdint>
#include <memory>

class CPUserAssistExplanation;
class CPUserAssistStaticText;

// The pools of controls of template 10, one per kind of assistant item.
enum class CPAssistPool : uint8_t { kStatic, kEdit, kButton, kCheckBox, kRadio, kList, kCombo };

// The layout state of an assistant: the page area, the layout cursor whose top moves down as
// items are placed below it, the rectangle of the item placed last, and the next free control
// of each pool. Rectangles are pixels of the dialog's client area.
struct CPUserAssistantInitializer {
    static constexpr Rect kInitialPage{10, 175, 210, 540};

    Rect mPageRect = kInitialPage;
    Rect mLayoutCursor = kInitialPage;
    Rect mReferenceRect = kInitialPage;
    int32_t mNextEditId = 130;
    int32_t mNextButtonId = 140;
    int32_t mNextRadioId = 160;
    int32_t mNextCheckBoxId = 150;
    int32_t mNextListId = 170;
    int32_t mNextComboId = 175;
    int32_t mNextStaticId = 110;
};

class CPUserAssistant : public CPDialog, public CPUserAssistantInitializer {
public:
    static constexpr int32_t kTemplateId = 10;
    static constexpr int32_t kQuitId = 100;
    static constexpr int32_t kNextId = 101;
    static constexpr int32_t kBackId = 102;
    static constexpr int32_t kPictureId = 104;
    static constexpr int32_t kTitleId = 110;
    static constexpr int32_t kExplanationId = 111;
    static constexpr int32_t kFirstPageControl = 112;
    static constexpr int32_t kLastPageControl = 177;

    CPUserAssistant(const Str255& title, int16_t textFont, int16_t textSize);
    ~CPUserAssistant() override;

    // True when the user finished on the last step; false on "Quitter" or an unknown step.
    virtual bool Run();
    // A page's first wait places the focus where the person starts on it.
    int32_t WaitItemHit() override;
    virtual void GetPageRect(Rect& rect) const { rect = mPageRect; }
    virtual void SetPageRect(const Rect& rect) { mPageRect = rect; }
    virtual void GetLayoutCursor(Rect& rect) const { rect = mLayoutCursor; }
    virtual void SetLayoutCursor(const Rect& rect) { mLayoutCursor = rect; }
    virtual void GetReferenceRect(Rect& rect) const { rect = mReferenceRect; }
    virtual void SetReferenceRect(const Rect& rect) { mReferenceRect = rect; }
    // Builds and runs one page; answers the hit that ended it (100, 101 or 102).
    virtual int16_t RunStep(int16_t step) = 0;
    // Must have no other effect: Run also asks them only to set up the buttons.
    virtual bool GetNextStep(int16_t&) { return false; }
    virtual bool GetPreviousStep(int16_t&) { return false; }
    virtual void Finish() {}

    // The pools: the next free control (raises a CPException naming the pool when none is left),
    // and the last one taken given back.
    int32_t NextId(CPAssistPool pool);
    void ReleaseId(CPAssistPool pool);
    int32_t NextStaticId() { return NextId(CPAssistPool::kStatic); }
    int32_t NextEditId() { return NextId(CPAssistPool::kEdit); }
    int32_t NextButtonId() { return NextId(CPAssistPool::kButton); }
    int32_t NextCheckBoxId() { return NextId(CPAssistPool::kCheckBox); }
    int32_t NextRadioId() { return NextId(CPAssistPool::kRadio); }
    int32_t NextListId() { return NextId(CPAssistPool::kList); }
    int32_t NextComboId() { return NextId(CPAssistPool::kCombo); }
    void ReleaseStaticId() { ReleaseId(CPAssistPool::kStatic); }
    void ReleaseEditId() { ReleaseId(CPAssistPool::kEdit); }
    void ReleaseButtonId() { ReleaseId(CPAssistPool::kButton); }
    void ReleaseCheckBoxId() { ReleaseId(CPAssistPool::kCheckBox); }
    void ReleaseRadioId() { ReleaseId(CPAssistPool::kRadio); }
    void ReleaseListId() { ReleaseId(CPAssistPool::kList); }
    void ReleaseComboId() { ReleaseId(CPAssistPool::kCombo); }

    CPUserAssistStaticText& GetTitleItem() { return *mTitle; }
    CPUserAssistExplanation& GetExplanationItem() { return *mExplanation; }
    int32_t GetCurrentStep() const { return mCurrentStep; }

private:
    int32_t& Counter(CPAssistPool pool);
    void FocusPageStart();

    int32_t mCurrentStep = 1;
    bool mPageStarts = false;
    std::unique_ptr<CPUserAssistStaticText> mTitle;
    std::unique_ptr<CPUserAssistExplanation> mExplanation;
};
