#pragma once
// Included by GUI tests: steps a scripted user leaves over fail the running test.

#include "port/gui/ScriptedUser.h"

#include <gtest/gtest.h>

#include <string>

inline const bool kScriptedUserFailuresReported = [] {
    port::gui::ScriptedUser::SetFailureReporter([](const std::string& failure) { ADD_FAILURE() << failure; });
    return true;
}();
