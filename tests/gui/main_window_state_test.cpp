// The main window's state without a window: each transition from a fresh window or
// from one with every flag set, so each case shows what it changes and what it leaves.
#include <gtest/gtest.h>

#include <functional>

#include "gui/MainWindowState.h"

// Readable flags in test failures.
void PrintTo(const MainWindowFlags& f, std::ostream* out) {
    // GoogleTest finds PrintTo through the namespace of its argument type, so it stands outside
    // the unnamed namespace below.
    std::ostream& os = *out;
    os << "load " << f.m_Flag_LoadMatrix << ", save " << f.m_Flag_SaveExperiment << ", complete "
       << f.m_Flag_CompleteCalculations << ", modified " << f.m_ParameterAenderung << ", ok " << f.m_MatrixOK
       << ", checked " << f.m_MatrixChecked << ", rows " << f.m_NumberOfRows;
}

namespace {

using pxc::Method;

// The flags as transitions reach them: all set, all clear.
MainWindowState allSet() {
    MainWindowState s;
    // The order of these calls matters, because some transitions clear what others set. This one
    // clears m_MatrixChecked and so has to come before matrixChecked.
    s.matrixChosen();
    // Any count but 0 would do: it lets the cases tell an untouched count from one that was reset.
    s.rowsCounted(7);
    s.matrixChecked(true);
    // A nonzero argument clears the save and complete flags, so this must come before the two
    // calls that set them.
    s.modificationChecked(1);
    s.runCompleted(Method::Sequential);
    // Comes last because runCompleted clears the save flag.
    s.experimentSaved();
    return s;
}

// One row of the transition table. The result method has its own field because MainWindowFlags
// does not contain it.
struct Case {
    const char* name;
    bool fromAllSet;  // else from a fresh window
    // Takes the state by reference so that the change reaches the object checked afterwards. Some
    // rows also check the transition's return value inside the lambda.
    std::function<void(MainWindowState&)> transition;
    // The complete set of flags, not only the changed ones, so an unwanted side effect fails the
    // row too.
    MainWindowFlags after;
    Method results;
};

// The arguments follow the order in which PrintTo prints the flags. Bool and int convert into each
// other silently, so swapped arguments still compile. For example, flags(true, false, true, 1,
// true, true, 7) means matrix loaded, not saved, complete, modified 1, matrix ok, checked, 7 rows.
MainWindowFlags flags(bool load, bool save, bool complete, int modified, bool ok, bool checked, int rows) {
    MainWindowFlags f;
    f.m_Flag_LoadMatrix = load;
    f.m_Flag_SaveExperiment = save;
    f.m_Flag_CompleteCalculations = complete;
    f.m_ParameterAenderung = modified;
    f.m_MatrixOK = ok;
    f.m_MatrixChecked = checked;
    f.m_NumberOfRows = rows;
    return f;
}

// Secures the two starting points of the table below. If allSet left a flag clear, a row meant to
// show that flag being cleared or kept would prove nothing.
TEST(MainWindowState, AllSetIsWhatItSays) {
    const MainWindowState s = allSet();
    EXPECT_EQ(s.flags(), flags(true, true, true, 1, true, true, 7));
    EXPECT_EQ(s.results(), Method::Sequential);
    // allSet completes a run without calling runStarted, so the state is not running.
    EXPECT_FALSE(s.running());
    EXPECT_EQ(MainWindowState().flags(), flags(false, false, false, 0, false, false, 0));
}

// Some rows differ only in an argument. modificationChecked(0) returns false and resets just the
// modified count, while 1 or 2 returns true, stores that number and clears save and complete; the
// result method stays in both cases. resultsRead(false, Method::Sequential) ignores the method it
// is given and leaves None. matrixChangedSinceSave clears save but keeps complete, and
// resultsOffered sets the method without setting complete.
TEST(MainWindowState, EachTransitionChangesOnlyItsFlags) {
    // clang-format off
    const Case cases[] = {
        {"Load matrix opens its dialog", true, [](auto& s) { s.matrixDialogOpened(); },
         flags(true, true, true, 1, true, false, 7), Method::Sequential},
        {"a matrix is chosen", false, [](auto& s) { s.matrixChosen(); },
         flags(true, false, false, 0, false, false, 0), Method::None},
        {"a matrix is chosen after a check", true, [](auto& s) { s.matrixChosen(); },
         flags(true, true, true, 1, true, false, 7), Method::Sequential},
        {"Save with an empty matrix path", true, [](auto& s) { s.saveBegun(false); },
         flags(false, true, true, 1, true, true, 7), Method::Sequential},
        {"Save with a matrix path", false, [](auto& s) { s.saveBegun(true); },
         flags(true, false, false, 0, false, false, 0), Method::None},
        {"the matrix check begins", true, [](auto& s) { s.matrixCheckBegun(); },
         flags(true, true, true, 1, true, true, 0), Method::Sequential},
        {"the check counts the rows", false, [](auto& s) { s.rowsCounted(1001); },
         flags(false, false, false, 0, false, false, 1001), Method::None},
        {"the matrix is valid", false, [](auto& s) { s.matrixChecked(true); },
         flags(false, false, false, 0, true, true, 0), Method::None},
        {"the matrix is not valid", true, [](auto& s) { s.matrixChecked(false); },
         flags(true, true, true, 1, false, true, 7), Method::Sequential},
        {"the save dialog opens", true, [](auto& s) { s.saveDialogOpened(); },
         flags(true, false, true, 1, true, true, 7), Method::Sequential},
        {"the experiment is written", false, [](auto& s) { s.experimentSaved(); },
         flags(false, true, false, 0, false, false, 0), Method::None},
        {"the experiment is not written", true, [](auto& s) { s.experimentNotSaved(); },
         flags(true, false, true, 1, true, true, 7), Method::Sequential},
        {"Save ends", true, [](auto& s) { s.saveEnded(); },
         flags(true, true, false, 0, true, true, 7), Method::Sequential},
        {"New", true, [](auto& s) { s.experimentCleared(); },
         flags(true, true, false, 1, true, true, 7), Method::Sequential},
        {"Open of complete results", false, [](auto& s) { s.resultsRead(true, Method::Superparamagnetic); },
         flags(false, false, true, 0, false, false, 0), Method::Superparamagnetic},
        {"Open of a file without complete results", true, [](auto& s) { s.resultsRead(false, Method::Sequential); },
         flags(true, false, false, 1, true, true, 7), Method::None},
        {"results withdrawn", true, [](auto& s) { s.resultsWithdrawn(); },
         flags(true, true, true, 1, true, true, 7), Method::None},
        {"results found when asked for", false, [](auto& s) { s.resultsOffered(Method::Sequential); },
         flags(false, false, false, 0, false, false, 0), Method::Sequential},
        {"Start finds nothing modified", true, [](auto& s) { EXPECT_FALSE(s.modificationChecked(0)); },
         flags(true, true, true, 0, true, true, 7), Method::Sequential},
        {"Start finds a parameter modified", true, [](auto& s) { EXPECT_TRUE(s.modificationChecked(1)); },
         flags(true, false, false, 1, true, true, 7), Method::Sequential},
        {"Start finds the matrix path modified", true, [](auto& s) { EXPECT_TRUE(s.modificationChecked(2)); },
         flags(true, false, false, 2, true, true, 7), Method::Sequential},
        {"Start finds the matrix file changed", true, [](auto& s) { s.matrixChangedSinceSave(); },
         flags(true, false, true, 1, true, true, 7), Method::Sequential},
        {"a run starts and ends without completing", true, [](auto& s) { s.runStarted(); s.runEnded(); },
         flags(true, true, true, 1, true, true, 7), Method::Sequential},
        {"a superparamagnetic run completes", true,
         [](auto& s) { s.runStarted(); s.runEnded(); s.runCompleted(Method::Superparamagnetic); },
         flags(true, false, true, 1, true, true, 7), Method::Superparamagnetic},
        {"a sequential run completes", false, [](auto& s) { s.runCompleted(Method::Sequential); },
         flags(false, false, true, 0, false, false, 0), Method::Sequential},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Adds the row's name to each failure in this pass, including those raised inside the
        // transition's lambda.
        SCOPED_TRACE(c.name);
        // Built anew for each row, so no row depends on the ones before it.
        MainWindowState s = c.fromAllSet ? allSet() : MainWindowState();
        c.transition(s);
        EXPECT_EQ(s.flags(), c.after);
        EXPECT_EQ(s.results(), c.results);
        // Holds for every row, also for those that call runStarted, because they call runEnded as
        // well.
        EXPECT_FALSE(s.running());
    }
}

TEST(MainWindowState, RunningLastsFromStartToEnd) {
    MainWindowState s = allSet();
    s.runStarted();
    EXPECT_TRUE(s.running());
    // Starting a run moves no flag; only running() tells the two states apart.
    EXPECT_EQ(s.flags(), allSet().flags());
    // Ending is separate from completing: without runCompleted, the flags and results of the
    // earlier run stay as they were.
    s.runEnded();
    EXPECT_FALSE(s.running());
}

}  // namespace
