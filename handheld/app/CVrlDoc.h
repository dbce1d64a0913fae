#pragma once
// VRLPocket's one document: it owns the store, keeps the back list of screens, answers the
// commands of menu 128 and of the left soft key, switches the current group and offers the
// screens their label, amount and operation-description lists.

#include "handheld/app/CDazodoDataStore.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CVrlApp;
class CVrlView;

namespace port::gui {
class DialogWindow;
class PopupMenu;
} // namespace port::gui

// Back-list screen codes: mode + 1 for modes 0 to 8, and the register opened from the balances.
constexpr int8_t kBackListeSoldes = 10;
constexpr int kBackDepth = 5;

class CVrlDoc {
public:
    CVrlDoc(CVrlApp& app, std::unique_ptr<CDazodoDataStore> store);
    ~CVrlDoc();

    CDazodoDataStore& Store() { return *mStore; }

    // Navigation.
    void PushBack(int8_t code);
    int8_t HasBack() const { return mBack[0]; }
    void GoBack();
    void SetMode(int mode);
    void EditOperation(int index);
    void ShowCurrentScreen();
    void SelectGroup(int position);
    void AfterReload();
    // A sync's reload: the file read again, every screen kept on the records it showed (found
    // by their ids) with what was typed, or closed with a word on a record no longer there.
    void Reload();
    // The notice naming the fields a reload changed that the person had changed too.
    static std::string ConflictText(const std::vector<EntryField>& fields);
    // The notice naming what a reload took off the device that the typed entry named.
    static std::string GoneText(const std::vector<GoneChoice>& gone);
    // A question about the operation open in the entry screen: a reload that no longer finds the
    // operation closes it, answered "Non".
    bool AskAboutEntry(int32_t stringId);
    bool SaveData();
    // The new-document step: the current screen is shown again.
    void OnNewDocument();

    // Commands and the menu's update step (the "Groupe" submenu and the check marks).
    void OnCommand(int32_t command);
    void UpdateMenu(port::gui::PopupMenu& menu, port::gui::PopupMenu& groups);

    // List services.
    int FillLabelList(ChoiceList& box, bool splitLines);
    int FillAmountList(ChoiceList& box, const std::string& label, bool splitLines) const;
    std::array<std::string, 8> DescribeOperation(int index) const;

    bool GroupMenuBuilt() const { return mGroupMenuBuilt; }
    const std::array<int8_t, kBackDepth>& BackList() const { return mBack; }

private:
    CVrlView& View();
    int CurrentMode();
    void PushAndSetMode(int mode);
    // What the reloads had to say about the entry, said in one notice at a time: a reload under
    // the notice joins its news to the one shown.
    struct ReloadNews {
        bool operationGone = false;
        std::vector<EntryField> conflicts;
        std::vector<GoneChoice> gone;
    };
    void Tell(const ReloadNews& news);
    std::string NewsText() const;

    struct LabelItem {
        int32_t index;
        std::string libelle;
    };

    CVrlApp& mApp;
    std::unique_ptr<CDazodoDataStore> mStore;
    std::array<int8_t, kBackDepth> mBack{};
    bool mGroupMenuBuilt = false;
    std::vector<LabelItem> mLabels;
    ReloadNews mNews;
    port::gui::DialogWindow* mNotice = nullptr; // the notice of mNews while it is shown
    port::gui::DialogWindow* mQuestion = nullptr; // the question about the open operation
};
