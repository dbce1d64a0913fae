#include "foundation/CPDesktopShellServices.h"

#include "foundation/Str255.h"

#include <iterator>

namespace {

constexpr int16_t kMonthNameList = 267; // 26701 "Janvier" ... 26712 "Décembre"
constexpr int16_t kRecordSetTextList = 270;
constexpr int16_t kTextUndefinedName = 2;  // 27002 "Non défini"
constexpr int16_t kFileTypeTextList = 261; // 26120 and following: the file types
constexpr int16_t kOperationTextList = 374;
constexpr int16_t kTextExpense = 8;            // 37408 "Dépense", 37409 "Recette"
constexpr int16_t kTextUndefinedFeminine = 90; // 37490 "Non définie"
constexpr int16_t kTextFirstUnit = 94;         // 37494 "Jour(s)" to 37498 "Année(s)"
constexpr int16_t kTextFirstState = 91;        // 37491 "Prévu", 37492 "Engagé", 37493 "poinTé"

struct FileTypeText {
    FourCharCode type;
    int16_t index;
};

constexpr FileTypeText kFileTypes[] = {
    {FourCharLo(".GDC"), 20}, // "Groupe de comptes (*.GDC)"
    {FourCharLo(".CPT"), 21}, // "Dizorod (*.CPT)"
    {FourCharLo(".TXT"), 22}, // "Fichier texte (*.TXT)"
    {FourCharLo(".CSV"), 23}, // "Fichier CSV (*.CSV)"
    {FourCharLo(".XMD"), 24}, // "Fichier de transfert (*.XMD)"
    {kAllFilesType, 25},      // "Tous les fichiers (*.*)"
};

CPDesktopShellServices* sInstalled = nullptr;

// The text sizes the size menus offer.
constexpr const char* kTextSizes[] = {"9", "10", "11", "12", "14", "16", "18"};

} // namespace

bool CPDesktopShellServices::GetIndexedString(int16_t list, int16_t index, Str255& text)
{
    if (list == kListMonths && index >= 1 && index <= 12) {
        text.InitFromStringTable(kMonthNameList, index);
        return true;
    }
    if ((list == kListUndefined || list == kListTargetUndefined) && index == 1) {
        text.InitFromStringTable(kRecordSetTextList, kTextUndefinedName);
        return true;
    }
    if ((list == kListTvaUndefined || list == kListCategoryUndefined || list == kListAffectationUndefined) &&
        index == 1) {
        text.InitFromStringTable(kOperationTextList, kTextUndefinedFeminine);
        return true;
    }
    if (list == kListPeriodUnits && index >= 1 && index <= 5) {
        text.InitFromStringTable(kOperationTextList, int16_t(kTextFirstUnit + index - 1));
        return true;
    }
    if (list == kListDepRec && index >= 1 && index <= 2) {
        text.InitFromStringTable(kOperationTextList, int16_t(kTextExpense + index - 1));
        return true;
    }
    if ((list == kListStates && index >= 1 && index <= 3) ||
        (list == kListTwoStates && index >= 1 && index <= 2)) {
        text.InitFromStringTable(kOperationTextList, int16_t(kTextFirstState + index - 1));
        return true;
    }
    if ((list == kListTextSizes || list == kListTextSizesToo) && index >= 1 &&
        index <= int16_t(std::size(kTextSizes))) {
        text = Str255::FromBytes(kTextSizes[size_t(index - 1)]);
        return true;
    }
    return false;
}

bool CPDesktopShellServices::GetFileTypeFilterText(FourCharCode fileType, Str255& text)
{
    for (const FileTypeText& entry : kFileTypes) {
        if (entry.type == fileType) {
            text.InitFromStringTable(kFileTypeTextList, entry.index);
            return true;
        }
    }
    return false;
}

CPDesktopShellServices* SetDesktopShellServices(CPDesktopShellServices* services)
{
    CPDesktopShellServices* previous = sInstalled;
    sInstalled = services;
    return previous;
}

CPDesktopShellServices& GetDesktopShellServices()
{
    static CPDesktopShellServices defaults;
    return sInstalled ? *sInstalled : defaults;
}

bool GetIndexedString(int16_t list, int16_t index, Str255& text)
{
    return GetDesktopShellServices().GetIndexedString(list, index, text);
}

bool GetFileTypeFilterText(FourCharCode fileType, Str255& text)
{
    return GetDesktopShellServices().GetFileTypeFilterText(fileType, text);
}
