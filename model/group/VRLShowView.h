#pragma once
// The graphic environment's page: a scripted page over the main window in which the module
// windows live. Its script runner comes later; until then there is no page (`TheShowView` none)
// and its commands 9500 to 9502 show disabled. What the page asks of the screen and the settings
// before its script runs is here as plain functions: the layout chosen from the screen's width
// and the script variables of that layout.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CPCommandHandler;
struct CPFileSpec;
class CPFilesPack;

// The page, once a runner makes one. Its destructor takes its window, view and timer along and
// leaves the main window without it.
class VRLShowView {
public:
    virtual ~VRLShowView() = default;
    // Makes the window and view, starts the timer and runs the start script; false when the start
    // failed (the page is then deleted).
    virtual bool OpenWindow() = 0;
    // A layout could be chosen when it started.
    virtual bool IsReady() = 0;
    // Shown (the setting "EnvGraph_Actif" follows it at the end).
    virtual bool IsActive() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // The code of a module window made active (999: none visible any more).
    virtual void PostEvent(int16_t code, bool deferred) = 0;
    virtual bool GetVariable(const std::string& name, std::string& value) = 0;
    // The handler the page's commands go to: the active module's, else the container.
    virtual void SetCommandTarget(CPCommandHandler* /*target*/) {}
};

// The page, or none; the container owns it.
extern VRLShowView* TheShowView;

// What makes pages: the script runner installs one; without it there is never a page.
class VRLShowViewMaker {
public:
    virtual ~VRLShowViewMaker() = default;
    // A page over "Script.SVS" of the folder, or over the root of the pack "Script.SVP".
    virtual std::unique_ptr<VRLShowView> MakeFromFolder(const CPFileSpec& folder,
                                                        const CPFileSpec& guide) = 0;
    virtual std::unique_ptr<VRLShowView> MakeFromPack(CPFilesPack& pack, const CPFileSpec& guide) = 0;
};
void SetShowViewMaker(VRLShowViewMaker* maker);
VRLShowViewMaker* GetShowViewMaker();

enum class ShowViewLayout { k1024x768, k800x600 };

// By the width of the usable screen: 1024 and more, 800 to 1023; none under 800.
std::optional<ShowViewLayout> ChooseShowViewLayout(int32_t width);
// "1024x768" or "800x600".
const char* ShowViewLayoutName(ShowViewLayout layout);

struct ShowViewVariable {
    std::string name;
    std::string value;
};

// The variables the start script sees, in the order they are set: "SCREEN_SIZE", "PLATEFORME",
// the command numbers, the layout's positions and counts for a usable screen of width x height,
// and "STYLE".
std::vector<ShowViewVariable> ShowViewScriptVariables(ShowViewLayout layout, int32_t width, int32_t height,
                                                      const std::string& style);

// The colour style: the stored one when it is not empty and the script's place holds an entry
// of that name, else "Indigo".
std::string ChooseShowViewStyle(const std::string& stored,
                                const std::function<bool(const std::string&)>& exists);
