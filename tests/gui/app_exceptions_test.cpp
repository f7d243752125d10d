// Memory that runs out inside a command is reported in a message box and the program
// goes on; other exceptions go on to the toolkit.
#include <new>
#include <stdexcept>

#include "gui/AppExceptions.h"
#include "gui/main_frame_helpers.h"

namespace {

TEST(AppExceptions, OutOfMemoryIsReportedAndTheProgramGoesOn) {
    try {
        throw std::bad_alloc();
    } catch (...) {
        bool goesOn = false;
        wxTEST_DIALOG(goesOn = ReportExceptionInMainLoop(),
                      pxctest::ExpectMessage("Out of memory: the last command was stopped.\nFiles on disk are unchanged."));
        EXPECT_TRUE(goesOn);
    }
    bool rethrown = false;
    try {
        try {
            throw std::runtime_error("other");
        } catch (...) {
            ReportExceptionInMainLoop();
        }
    } catch (const std::runtime_error&) {
        rethrown = true;
    }
    EXPECT_TRUE(rethrown);
}

}  // namespace
