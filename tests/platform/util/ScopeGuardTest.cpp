#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/util/ScopeGuard.h"

namespace {

// A scope whose body may fail and whose guard may fail; answers the failure that got out.
std::string run(bool bodyFails, bool guardFails, std::string& log) {
    try {
        ScopeGuard first([&] { log += "first "; });
        ScopeGuard second([&] {
            log += "second ";
            if (guardFails) throw std::runtime_error("guard");
        });
        log += "body ";
        if (bodyFails) throw std::runtime_error("body");
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

TEST(ScopeGuard, RunsOnEveryWayOutAndTellsTheFirstFailure) {
    struct Case {
        bool bodyFails, guardFails;
        const char* escaped;
    };
    const Case cases[] = {
        {false, false, ""},
        {true, false, "body"},
        {false, true, "guard"},  // a normal end lets the guard's failure through
        {true, true, "body"},    // while unwinding, the guard's own failure is dropped
    };
    for (const Case& k : cases) {
        std::string log;
        EXPECT_EQ(run(k.bodyFails, k.guardFails, log), k.escaped);
        // Guards end in reverse order, and the earlier one runs after a later one failed.
        EXPECT_EQ(log, "body second first ");
    }
}

}  // namespace
