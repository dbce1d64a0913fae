#pragma once
// The range criteria of the selection dialog: a limit mode (an entry of a built-in list, 1 for no
// restriction, 4 and 5 with two bounds) and one or two bounds. The amount row keeps signed
// amounts in the mask but shows expenses as positive amounts, lower bound first.

#include "modules/editdialogs/VRLSelectionMaskItem.h"

#include <memory>

class CPDialogComboItem;
class CPDialogDisabledTextItem;
class CPDialogStaticTextItem;
class CPDialogTextItem;

class VRLSelMaskLimitItem : public VRLSelectionMaskItem {
public:
    static constexpr int16_t kAmountModesList = 33;

    VRLSelMaskLimitItem(VRLSelectionMaskDialog* dialog, int16_t list, int16_t index, int16_t limitList);

    Str255& GetSummary(Str255& summary, int16_t width) override;
    void UpdateControls() override;
    void Focus() override;
    // Reads the drop-down after a change, selects its first entry after a reset.
    virtual void ApplyLoopResult(int16_t result);

    int16_t GetLimitMode() const { return mLimitMode; }
    static bool HasTwoBounds(int16_t mode) { return mode == 4 || mode == 5; }

protected:
    // The bounds as the summary writes them.
    virtual void GetBoundTexts(Str255& first, Str255& second) const = 0;

    int16_t mLimitMode = 1;
    int16_t mLimitList;
    // The row's controls while it is edited.
    CPDialogComboItem* mModeChoice = nullptr;
    CPDialogDisabledTextItem* mFirstBox = nullptr;
    CPDialogStaticTextItem* mAnd = nullptr;
    CPDialogDisabledTextItem* mSecondBox = nullptr;
    int32_t mModeControl = 14;
    int32_t mFirstControl = 16;
};

// The rows whose bounds are texts of at most L characters: dates, piece and statement numbers.
class VRLSelMaskTextLimitItem : public VRLSelMaskLimitItem {
public:
    VRLSelMaskTextLimitItem(VRLSelectionMaskDialog* dialog, int16_t list, int16_t index, int16_t limitList,
                            int16_t boundLength);

    // A bound the mode does not use keeps its former value.
    void SetCriterion(int16_t mode, const uint8_t* first, const uint8_t* second);
    // Both texts as they stand, each cut to the bound length.
    void GetCriterion(int16_t& mode, uint8_t* first, uint8_t* second) const;

    int32_t Edit() override;
    int16_t RunEditLoop(int32_t& hit) override;
    void Reset() override;

    const Str255& GetFirst() const { return mFirst; }
    const Str255& GetSecond() const { return mSecond; }

protected:
    void GetBoundTexts(Str255& first, Str255& second) const override;
    // The item of a bound field.
    virtual std::unique_ptr<CPDialogTextItem> MakeBoundField(int32_t controlId, const Str255& text);

    int16_t mBoundLength;
    Str255 mFirst;
    Str255 mSecond;
};

class VRLSelMaskDateItem : public VRLSelMaskTextLimitItem {
public:
    VRLSelMaskDateItem(VRLSelectionMaskDialog* dialog, int16_t list, int16_t index, int16_t limitList);

protected:
    std::unique_ptr<CPDialogTextItem> MakeBoundField(int32_t controlId, const Str255& text) override;
};

class VRLSelMaskNoPieceItem : public VRLSelMaskTextLimitItem {
public:
    VRLSelMaskNoPieceItem(VRLSelectionMaskDialog* dialog, int16_t list, int16_t index, int16_t limitList);
};

class VRLSelMaskReleveItem : public VRLSelMaskTextLimitItem {
public:
    VRLSelMaskReleveItem(VRLSelectionMaskDialog* dialog, int16_t list, int16_t index, int16_t limitList);
};

// "Montant", "Dépense" or "Recette" by its kind (list 38).
class VRLSelMaskDepRecItem : public VRLSelMaskLimitItem {
public:
    VRLSelMaskDepRecItem(VRLSelectionMaskDialog* dialog, int16_t limitList);

    const Str255& GetName() override;
    // From the mask's signed amounts.
    void SetCriterion(int16_t kind, int16_t mode, double first, double second);
    // To the mask's signed amounts, lower bound first.
    void GetCriterion(int16_t& kind, int16_t& mode, double& first, double& second) const;

    int32_t Edit() override;
    void Reset() override;
    void Focus() override;

    int16_t GetKind() const { return mKind; }
    double GetFirst() const { return mFirst; }
    double GetSecond() const { return mSecond; }

protected:
    void GetBoundTexts(Str255& first, Str255& second) const override;

private:
    int16_t mKind = 1;
    double mFirst = 0.0;
    double mSecond = 0.0;
};
