// A message box that no test expects must fail the test, not wait for a click forever.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/msgdlg.h>

TEST(UnexpectedDialog, FailsTheTestAndIsDismissed) {
    EXPECT_NONFATAL_FAILURE(wxMessageBox("File is not opened", "Message", wxOK | wxCENTRE),
                            "unexpected modal dialog Message: File is not opened");
}
