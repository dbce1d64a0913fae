/*
 * Checks the ownership link between a controller and its dependants: a dependant registers when
 * constructed, and the controller deletes those still registered when it is destroyed or told to.
 * Dependants are therefore made with new.
 */
#include "foundation/CPLifeControler.h"
#include "foundation/CPLifeDependant.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A dependant that is also a controller, as a module is; it logs its destruction.
class Module : public CPLifeDependant, public CPLifeControler {
public:
    Module(CPLifeControler* owner, std::string name, std::vector<std::string>& log)
        : CPLifeDependant(owner), mName(std::move(name)), mLog(log)
    {
    }
    // This body runs before the base destructors, so a module logs its name before its own
    // dependants go: "first", then "preview".
    ~Module() override { mLog.push_back(mName); }

private:
    std::string mName;
    std::vector<std::string>& mLog;
};

using Log = std::vector<std::string>;

TEST(LifeLinks, ControllerDeletesDependantsInOrderDepthFirst)
{
    Log log;
    {
        CPLifeControler document;
        auto* first = new Module(&document, "first", log);
        new Module(first, "preview", log);
        new Module(&document, "second", log);
        new Module(&document, "third", log);
        EXPECT_EQ(document.GetDependantCount(), 3u);
    }
    EXPECT_EQ(log, (Log{"first", "preview", "second", "third"}));
}

TEST(LifeLinks, DependantDeletedFirstLeavesTheList)
{
    Log log;
    CPLifeControler document;
    auto* early = new Module(&document, "early", log);
    new Module(&document, "late", log);
    // The destructor must take the module off the list, or DeleteAllDependants would delete it a
    // second time.
    delete early;
    EXPECT_EQ(document.GetDependantCount(), 1u);
    document.DeleteAllDependants();
    EXPECT_EQ(log, (Log{"early", "late"}));
    EXPECT_EQ(document.GetDependantCount(), 0u);
}

TEST(LifeLinks, RegisteringTwiceKeepsOneEntry)
{
    Log log;
    CPLifeControler document;
    auto* module = new Module(&document, "m", log);
    // The constructor already registered it; a second entry would mean a second delete.
    document.AddDependant(module);
    EXPECT_EQ(document.GetDependantCount(), 1u);
    document.RemoveDependant(nullptr);
    EXPECT_EQ(document.GetDependantCount(), 1u);
}

} // namespace
