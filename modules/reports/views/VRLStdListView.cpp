#include "modules/reports/views/VRLStdListView.h"

#include "foundation/CPBroadcastArray.h"
#include "foundation/CPRGBColor.h"
#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteTargetsSet.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserRecordSets.h"
#include "modules/register/RegisterDrawing.h"
#include "modules/register/VRLListHeaderView.h"
#include "modules/reports/views/VRLStdListHeaderView.h"
#include "modules/reports/views/VRLStdListOwner.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPMenu.h"
#include "ui/views/CPTextFontsMenu.h"
#include "ui/views/CPTextSizesMenu.h"
#include "ui/views/CursorAndMouse.h"
#include "ui/views/ShapeDrawing.h"
#include "ui/views/TextStyle.h"

#include <string>
#include <vector>

namespace {

constexpr int16_t kRegisterWordsList = 436;
constexpr int16_t kComplementText = 4; // 43604 "Complément"
constexpr FourCharCode kMsgClassUser = FourCharHi("USER");
constexpr int32_t kMsgUserColumnSeparators = 7;
constexpr int32_t kMsgUserRowSeparators = 8;
constexpr int32_t kMsgUserListingEffect = 9;
constexpr int32_t kMsgContainerGroupOpened = 1;
constexpr int32_t kMsgContainerGroupClosed = 2;
constexpr uint8_t kPointedDateCriterion = 1;
constexpr int16_t kHelpList = 402;
constexpr int16_t kDisplayHelp = 41; // 40241
constexpr int16_t kViewTextsList = 274;
constexpr int16_t kPoliceText = 4; // 27404 "Police"
constexpr int16_t kTailleText = 5; // 27405 "Taille"
constexpr int16_t kMenuSizeWithoutText = 12;

enum Column : int16_t {
    kColDisclosure = 1,
    kColDate = 2,
    kColPointedDate = 3,
    kColNote = 4,
    kColEnclosure = 5,
    kColPiece = 6,
    kColLabel = 7,
    kColCategory = 8,
    kColMode = 9,
    kColMonth = 10,
    kColReleve = 14,
    kColVirement = 15,
    kColCreated = 16,
    kColModified = 17,
    kColQuantity = 18,
    kColAmount = 20,
    kColDepense = 21,
    kColRecette = 22,
    kColState = 23,
    kColAffectation = 30,
};

Str255 DateText(int32_t date)
{
    Str255 text;
    if (date != 0)
        DateToPString(date, text.GetPtr());
    return text;
}

Str255 MonthText(uint16_t month)
{
    Str255 text;
    if (month >= 1 && month <= 12)
        GetMonthName(int16_t(month), text.GetPtr());
    return text;
}

Str255 NameOf(CPResourceSet& set, int16_t id)
{
    Str255 name;
    if (id != 0 && set.Exists(id))
        set.GetName(id, name);
    return name;
}

} // namespace

VRLStdListView::VRLStdListView(VRLStdListOwner* owner, port::gui::ViewWindow* parent,
                               const port::gui::DeviceRect& frame, uint32_t childId)
    : CPListWithHeaderView(parent, frame, childId), mOwner(owner)
{
    InitOperation(mOperation);
    InitSousOperation(mSousOperation);
    owner->SetListView(this);
    if (TheContainer != nullptr)
        TheContainer->AddListener(this, false);
    owner->AddListener(this, false);
    // Without an open group the list keeps the framework's display options until one opens.
    if (CurrentGroupe != nullptr) {
        CurrentGroupe->AddListener(this, false);
        SetGridLines(CurrentGroupe->GetNumberFieldOption1());
        SetSeparatorLines(CurrentGroupe->GetNumberFieldOption2());
        SetFullRowSelection(CurrentGroupe->GetNumberFieldOption3());
    }
}

VRLStdListView::~VRLStdListView()
{
    if (mOwner->GetListView() == this)
        mOwner->SetListView(nullptr);
}

CPListHeaderView* VRLStdListView::GetHeaderView()
{
    return mOwner->GetHeaderView();
}

void VRLStdListView::BeginDraw()
{
    // Amounts take the open group's decimals and separator as they are written (FormatAmount).
    mFontId = mOwner->GetFontId();
    mTextSize = mOwner->GetTextSize();
}

bool VRLStdListView::LoadRow(int32_t row)
{
    mRow = 0;
    mKind = 0;
    VRLCompte* compte = nullptr;
    if (!GetRowCompte(row, compte))
        return false;
    InitOperation(mOperation);
    InitSousOperationOf(mSousOperation, mOperation);
    int32_t operationNumber = 0, sousNumber = 0;
    mExpanded = 0;
    mCompte = compte;
    if (!GetRowRecords(row, mKind, mCompte, mOperation, operationNumber, mSousOperation, sousNumber,
                       mExpanded) ||
        mCompte == nullptr) {
        mKind = 0;
        return false;
    }
    mRow = row;
    return true;
}

void VRLStdListView::DrawRow(CPGraphicEnv& env, int32_t row, const Rect& rect, bool selected)
{
    Rect shifted = rect;
    if (IsPrinting()) {
        shifted.top = int16_t(shifted.top + 2);
        shifted.bottom = int16_t(shifted.bottom + 2);
    }
    if (LoadRow(row))
        CPListWithHeaderView::DrawRow(env, row, shifted, selected);
}

void VRLStdListView::DrawSelection(CPGraphicEnv& env, int32_t row, const Rect& rect, bool selected)
{
    if (row == mRow || LoadRow(row))
        CPListWithHeaderView::DrawSelection(env, row, rect, selected);
}

void VRLStdListView::SetRowColour(CPGraphicEnv& env)
{
    const bool isLine = mKind == kStdRowSousOperation;
    double value = mOperation.amount;
    if (isLine)
        value = mSousOperation.amount;
    else if (mKind == kStdRowComplement)
        value = mOperation.amount - mOperation.splitSum;
    const int16_t categoryId = isLine ? mSousOperation.categoryId : mOperation.categoryId;
    const int16_t affectationId = isLine ? mSousOperation.affectationId : mOperation.affectationId;
    CPRGBColor color;
    bool coloured = false;
    SetForeColor(env, 0, 0, 0);
    switch (mOwner->GetColorMode()) {
    case 0:
        SetPaletteColor(env, 0);
        return;
    case 1:
        SetPaletteColor(env, value < 0.0 ? 1 : 2);
        return;
    case 2:
        if (mOperation.state <= 2)
            SetPaletteColor(env, int16_t(3 + mOperation.state));
        return;
    case 3:
        coloured = categoryId != 0 && mCompte->GetCategoriesSet().Exists(categoryId) &&
                   mCompte->GetCategoriesSet().GetRecordColor(categoryId, color);
        break;
    case 4:
        coloured = mOperation.modeId != 0 && mCompte->GetModesSet().Exists(mOperation.modeId) &&
                   mCompte->GetModesSet().GetRecordColor(mOperation.modeId, color);
        break;
    case 8:
        coloured = affectationId != 0 && mCompte->GetAffectationsSet().Exists(affectationId) &&
                   mCompte->GetAffectationsSet().GetRecordColor(affectationId, color);
        break;
    default:
        break;
    }
    if (coloured)
        SetForeColor(env, color);
}

void VRLStdListView::PrepareRowStyle(CPGraphicEnv& env, int32_t row)
{
    if (row != mRow)
        LoadRow(row);
    uint8_t primary = 0, secondary = 0;
    mOwner->GetSortCriteria(primary, secondary);
    ResetGraphicEnv(env);
    bool underline = false;
    if (IsColorContext(env) && mKind != 0) {
        SetRowColour(env);
        underline =
            mKind == kStdRowOperation && primary == kPointedDateCriterion && mOperation.pointedDate == 0;
    }
    SetTextStyle(env, mFontId, mTextSize, underline ? kTextStyleUnderline : 0, 0);
}

Str255& VRLStdListView::GetCellText(int32_t row, int16_t columnId, Str255& text)
{
    text.InitEmpty();
    if (row != mRow && !LoadRow(row))
        return text;
    const OperationRecord& operation = mOperation;
    const SousOperationRecord& line = mSousOperation;
    const bool isOperation = mKind == kStdRowOperation, isLine = mKind == kStdRowSousOperation;
    const bool isComplement = mKind == kStdRowComplement;
    const double value =
        isOperation ? operation.amount : (isLine ? line.amount : operation.amount - operation.splitSum);
    switch (columnId) {
    case kColDisclosure:
        if (isOperation && operation.splitCount > 0)
            text = Str255::FromBytes(mExpanded != 0 ? "-" : "+");
        break;
    case kColDate:
        if (isOperation)
            text = DateText(operation.date);
        break;
    case kColPointedDate:
        if (isOperation)
            text = DateText(operation.pointedDate != 0 ? operation.pointedDate : operation.date);
        break;
    case kColNote:
        if (isOperation && operation.noteRef != 0)
            text = Str255::FromBytes("N");
        break;
    case kColEnclosure:
        if (isOperation && operation.documentRef != 0)
            text = Str255::FromBytes("P");
        break;
    case kColPiece:
        if (isOperation)
            text = Str255(operation.noPiece);
        break;
    case kColLabel:
        if (isComplement)
            text = Str255::FromStringTable(kRegisterWordsList, kComplementText);
        else
            text = Str255(isOperation ? operation.label : line.label);
        break;
    case kColCategory:
        text = NameOf(mCompte->GetCategoriesSet(), isLine ? line.categoryId : operation.categoryId);
        break;
    case kColMode:
        if (isOperation)
            text = NameOf(mCompte->GetModesSet(), operation.modeId);
        break;
    case kColMonth:
        text = MonthText(isLine ? line.month : operation.month);
        break;
    case kColReleve:
        if (isOperation)
            text = Str255(operation.releve);
        break;
    case kColVirement:
        if (isOperation)
            text = NameOf(mCompte->GetTargetsSet(), operation.targetId);
        break;
    case kColCreated:
        if (isOperation)
            text = DateText(operation.header.created);
        break;
    case kColModified:
        if (isOperation)
            text = DateText(operation.header.modified);
        break;
    case kColQuantity:
        if (isOperation)
            text = FormatAmount(operation.isTitre != 0 ? operation.quantity : 0.0);
        break;
    case kColAmount:
        text = FormatAmount(value);
        break;
    case kColDepense:
        if (value < 0.0)
            text = FormatAmount(-value);
        break;
    case kColRecette:
        if (value >= 0.0)
            text = FormatAmount(value);
        break;
    case kColState:
        if (isOperation && operation.state <= 2)
            text = Str255::FromBytes(std::string(1, "PET"[operation.state]));
        break;
    case kColAffectation:
        text = NameOf(mCompte->GetAffectationsSet(), isLine ? line.affectationId : operation.affectationId);
        break;
    default:
        break;
    }
    return text;
}

void VRLStdListView::DrawCell(CPGraphicEnv& env, int32_t row, int16_t columnId, const Rect& cell,
                              uint16_t flags, bool selected)
{
    // On screen an operation's note, attachment and state are icons; on paper their letters.
    if (!IsPrinting() && mKind == kStdRowOperation && row == mRow) {
        switch (columnId) {
        case kColNote:
            if (mOperation.noteRef != 0)
                DrawRegisterIcon(env, kIconNote, int16_t(cell.left + 3), int16_t(cell.bottom - 12));
            return;
        case kColEnclosure:
            if (mOperation.documentRef != 0)
                DrawRegisterIcon(env, kIconEnclosure, int16_t(cell.left + 4), int16_t(cell.bottom - 12));
            return;
        case kColState:
            if (mOperation.state <= 2)
                DrawRegisterIcon(env, int16_t(kIconStatePrevu + mOperation.state), int16_t(cell.left + 2),
                                 int16_t(cell.bottom - 10));
            return;
        default:
            break;
        }
    }
    CPListWithHeaderView::DrawCell(env, row, columnId, cell, flags, selected);
}

void VRLStdListView::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                     void* parameter)
{
    if (messageClass == kMsgClassStdList) {
        if (sender == static_cast<CPBroadcaster*>(mOwner) &&
            (message == kMsgStdListSortChanged || message == kMsgStdListFontChanged)) {
            mRow = 0;
            RefreshNow();
        }
        return;
    }
    if (messageClass == kMsgClassUser) {
        const bool on = parameter != nullptr && *static_cast<const uint8_t*>(parameter) != 0;
        if (message == kMsgUserColumnSeparators)
            SetGridLines(on);
        else if (message == kMsgUserRowSeparators)
            SetSeparatorLines(on);
        else if (message == kMsgUserListingEffect)
            SetFullRowSelection(on);
        else
            return;
        RefreshNow();
        return;
    }
    if (messageClass == kMsgClassContainer) {
        if (message == kMsgContainerGroupOpened) {
            if (CurrentGroupe != nullptr)
                CurrentGroupe->AddListener(this, false);
            SetRedraw(true);
        } else if (message == kMsgContainerGroupClosed) {
            SetRedraw(false);
        }
        return;
    }
    if (messageClass == kArrayMessageClass)
        mRow = 0;
    CPListWithHeaderView::ListenToMessage(sender, messageClass, message, parameter);
}

VRLStdListDisplayView::VRLStdListDisplayView(VRLStdListOwner* owner, port::gui::ViewWindow* parent,
                                             const port::gui::DeviceRect& frame, uint32_t childId)
    : CPPlacardView(parent, frame, childId), mOwner(owner), mFontsMenu(std::make_unique<CPTextFontsMenu>()),
      mSizesMenu(std::make_unique<CPTextSizesMenu>())
{
    owner->SetDisplayView(this);
}

VRLStdListDisplayView::~VRLStdListDisplayView()
{
    if (mOwner->GetDisplayView() == this)
        mOwner->SetDisplayView(nullptr);
}

void VRLStdListDisplayView::Draw(CPGraphicEnv& env, Rect frame, Rect update)
{
    CPPlacardView::Draw(env, frame, update);
    if (IsPrinting())
        return;
    SetForeColor(env, 0, 0, 0);
    for (int16_t k = 0; k < 4; ++k) {
        ::MoveTo(env, int16_t(frame.left + 5 + k), int16_t(frame.top + 6 + k));
        ::LineTo(env, int16_t(frame.left + 5 + k + 6 - 2 * k), int16_t(frame.top + 6 + k));
    }
}

bool VRLStdListDisplayView::GetTextAt(Point, Str255& text, Rect& area)
{
    text = Str255::FromStringTable(kHelpList, kDisplayHelp);
    GetFrame(area);
    return true;
}

bool VRLStdListDisplayView::Click(CPGraphicEnv&, Point, int16_t, int16_t, int32_t)
{
    auto* header = dynamic_cast<VRLStdListHeaderView*>(mOwner->GetHeaderView());
    if (header == nullptr)
        return false;
    CPResourceSet* groupSet = mOwner->GetGroupPresentations();
    CPResourceSet* compteSet = mOwner->GetComptePresentations();
    SetCursorById(kCursorArrow);
    CPMenu menu;
    std::vector<int16_t> ids;
    const int32_t count = header->CountColumns();
    for (int16_t index = 1; index <= count; ++index) {
        int16_t id = 0;
        bool visible = false;
        Str255 title;
        header->GetColumnTitleInfo(index, id, visible, title.GetPtr());
        if (id <= 0 || title.GetLength() == 0 || IsNeverShownColumn(id))
            continue;
        menu.AppendItem(title, true, visible);
        ids.push_back(id);
    }
    const auto columns = int16_t(ids.size());
    mFontsMenu->CheckFont(mOwner->GetFontId());
    mSizesMenu->CheckSize(mOwner->GetTextSize());
    menu.AppendSeparator();
    menu.AppendSubMenu(Str255::FromStringTable(kViewTextsList, kPoliceText), 0, mFontsMenu.get());
    menu.AppendSubMenu(Str255::FromStringTable(kViewTextsList, kTailleText), 0, mSizesMenu.get());
    CPListHeaderView::BuildHeaderMenu(menu, groupSet, compteSet);
    Rect frame;
    GetFrame(frame);
    int16_t menuId = 0, item = 0;
    const int16_t choice = menu.PopUp(0, this, Point{int16_t(frame.bottom - frame.top), 0}, &menuId, &item);
    if (choice <= 0)
        return false;
    if (choice <= columns) {
        header->ToggleColumnById(ids[size_t(choice - 1)]);
        return false;
    }
    if (choice <= columns + 3) {
        if (menuId == CPTextFontsMenu::kMenuId) {
            Str255 name;
            mFontsMenu->GetItemText(item, name);
            mOwner->SetFontName(name.GetPtr());
        } else if (menuId == CPTextSizesMenu::kMenuId) {
            const int16_t size = mSizesMenu->GetSize(item);
            mOwner->SetTextSize(size > 0 ? size : kMenuSizeWithoutText);
        }
        return false;
    }
    bool origin = false;
    Point position{};
    if (!CPListHeaderView::DoHeaderMenuChoice(*header, groupSet, compteSet, int16_t(choice - columns - 3),
                                              nullptr, origin, position))
        return false;
    if (origin)
        header->RemoveAllColumns();
    header->DefineColumns();
    return false;
}
