#pragma once
// The content of the group schedule window: the month calendar whose day cells list the
// schedule's items of the day (icon, label, amount), one 14-pixel line each, and the text of the
// line under the mouse. Its three commands move the shown month (toolbar 155).

#include "app/calendar/CPCalendarView.h"
#include "foundation/CPCommandHandler.h"

#include <cstdint>
#include <vector>

class VRLUserEcheancier;
struct VRLUserEcheancierItem;

constexpr int32_t kCmdMoisPrecedent = 4300;
constexpr int32_t kCmdMoisCourant = 4301;
constexpr int32_t kCmdMoisSuivant = 4302;
// Icons of the item lines.
constexpr int16_t kIconEcheancierLate = 10023;
constexpr int16_t kIconEcheancierUp = 10024;
constexpr int16_t kIconEcheancierDown = 10025;
constexpr int16_t kIconEcheancierIncome = 10026;
constexpr int16_t kIconEcheancierExpense = 10027;
constexpr int16_t kEcheancierLineHeight = 14;

class VRLUserEcheancierView : public CPCalendarView, public CPCommandHandler {
public:
    // Records itself as the module's view.
    VRLUserEcheancierView(VRLUserEcheancier& module, port::gui::ViewWindow* parent,
                          const port::gui::DeviceRect& rect, uint32_t childId);
    ~VRLUserEcheancierView() override;

    // The changed accounts collected again, then the month.
    void Draw(CPGraphicEnv& env, Rect frame, Rect update) override;
    void DrawDay(CPGraphicEnv& env, const Rect& frame, const Rect& cell, int32_t date, bool previous,
                 bool next) override;
    bool GetDayPointText(Point where, int32_t date, const Rect& cell, Str255& text, Rect& area) override;
    bool GetDayPointTextEx(Point where, int32_t date, const Rect& cell, Str255& text, Rect& area,
                           int32_t extra) override;

    void CommandHook() override {}
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;

    // The icon of an item's line; 0 for none.
    static int16_t ItemIcon(const VRLUserEcheancierItem& item, int32_t now);

private:
    // While the month is drawn: the positions (from 1) of the items of each of the 42 days shown,
    // found in one pass over the list.
    struct DayIndex {
        bool active = false;
        int64_t firstDay = 0;
        std::vector<std::vector<size_t>> days;
    };
    void BuildDayIndex(int32_t now);
    void DrawItemLine(CPGraphicEnv& env, const Rect& cell, int16_t baseline,
                      const VRLUserEcheancierItem& item, int32_t now);

    VRLUserEcheancier& mModule;
    DayIndex mDayIndex;
};
