#pragma once
// Support for the diagram window tests: a small hand-written superparamagnetic
// experiment, a window per test in a scratch folder, and a recorder that stands in
// for the PDF viewer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/utils.h>

#include "gui/KelvoDiagram1.h"
#include "gui/OpenDocument.h"
#include "gui/main_frame_helpers.h"
#include "report/report_fixture.h"
#include "support/window_commands.h"

namespace diagram_fixture {

using namespace pxctest;

// Four points at three temperatures:
//   0.050000  labels 1 2 2 1  (two clusters of size 2)
//   0.100000  labels 1 1 1 2  (sizes 3 and 1)
//   0.150000  labels 1 2 3 4  (every point alone)
inline const char* const kRecords =
    "0.05 2\n"
    "0.05 2\n"
    "0.1 3\n"
    "0.1 1\n"
    "0.15 1\n"
    "0.15 1\n"
    "0.15 1\n"
    "0.15 1\n"
    "[Results 2]\n"
    "1 1 1\n"
    "2 1 2\n"
    "2 1 3\n"
    "1 2 4\n";

inline std::string experimentText(const std::string& records = kRecords) {
    return pxc::testing::experimentText(false, records);
}

using pxc::testing::chooseTemperature;
using pxc::testing::sendMenu;

inline void clickEvaluate(KelvoDia1Frame* frame) {
    wxWindow* button = frame->FindWindow(KelvoDia1Frame::ID_BUTTON_EVALUATE);
    ASSERT_NE(button, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, KelvoDia1Frame::ID_BUTTON_EVALUATE);
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

// Windows are created in a scratch folder; the viewer is replaced by a recorder.
class DiagramTest : public testing::Test {
protected:
    void SetUp() override {
        SetDocumentStarter([this](const std::vector<std::string>& argv) {
            m_viewerCalls.push_back(argv);
            return true;
        });
    }
    void TearDown() override {
        for (wxWindow* window : wxTopLevelWindows)
            if (!wxTheApp->IsScheduledForDestruction(window)) window->Destroy();
        wxYield();
        SetDocumentStarter(nullptr);
    }

    std::string writeExperiment(const std::string& name, const std::string& text = experimentText()) {
        return m_dir.write(name, text);
    }
    KelvoDia1Frame* openWindow(const std::string& path) {
        auto* frame = new KelvoDia1Frame(nullptr, path);
        frame->Show();
        wxYield();
        return frame;
    }

    ScratchDir m_dir;
    std::vector<std::vector<std::string>> m_viewerCalls;
};

}  // namespace diagram_fixture
