// Draws one picture of the documentation (docs/images): `doc_pictures NAME FOLDER`
// writes FOLDER/NAME.png. The screen is read back reliably only once per process, so
// scripts/pictures runs the program once per picture, on a virtual screen. The
// pictures of result windows show the example experiment, run by pxc.
#include <wx/app.h>
#include <wx/init.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/utils.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <string>

#include "files/tree_fixture.h"
#include "gui/ClusterGraphWindow.h"
#include "gui/DiagramSuggestion.h"
#include "gui/KelvoDiagram1.h"
#include "gui/KelvoDiagram2.h"
#include "gui/MapOfPoints.h"
#include "gui/MapWindow.h"
#include "gui/RunControl.h"
#include "gui/kelvo-app.h"
#include "support/scratch_dir.h"
#include "support/window_commands.h"

namespace {

// Lets the window server lay out and paint what was shown.
void settle() {
    for (int i = 0; i < 25; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(20);
    }
}

// What the screen shows in an area.
wxImage grabScreen(const wxRect& area) {
    wxBitmap bitmap(area.GetSize());
    wxMemoryDC memory(bitmap);
    wxScreenDC screen;
    memory.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
    memory.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

// What the screen shows of a window once it has been painted anew.
wxImage grabSettledScreen(wxWindow* window, const wxRect& area) {
    window->Refresh();
    window->Update();
    settle();
    return grabScreen(area);
}

wxRect clientArea(wxWindow* window) {
    return wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
}

using pxc::testing::chooseTemperature;
using pxc::testing::sendMenu;

// Answers every file dialog with one path and every other dialog with OK.
class AnswerDialogs : public wxModalDialogHook {
public:
    wxString path;

protected:
    int Enter(wxDialog* dialog) override {
        auto* files = dynamic_cast<wxFileDialog*>(dialog);
        if (!files) return wxID_OK;
        files->SetPath(path);
        // GTK's chooser takes the selection over asynchronously.
        for (int i = 0; i < 100 && files->GetPath() != path; ++i) {
            wxYield();
            wxMilliSleep(10);
        }
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

class Pictures {
public:
    explicit Pictures(const std::string& folder) : m_folder(folder) {}

    // The example experiment with its matrix, run by pxc; empty when the run failed.
    std::string exampleRun() {
        const std::string experiment = copyExample("spmc_four_groups.txt");
        copyExample("four_groups_300.txt");
        const std::string run = "'" + std::string(PXC_BIN_DIR) + "/pxc' run '" + experiment + "' 2>/dev/null";
        return std::system(run.c_str()) == 0 ? experiment : std::string();
    }
    std::string copyExample(const std::string& name) {
        return m_scratch.write(name, pxc::testing::readFile(std::string(PXC_SOURCE_DIR) + "/examples/" + name));
    }

    // The diagram window of the example run at the top left of the screen.
    KelvoDia1Frame* diagram() {
        const std::string experiment = exampleRun();
        if (experiment.empty()) return nullptr;
        auto* frame = new KelvoDia1Frame(nullptr, experiment);
        frame->SetSize(900, 660);
        frame->Move(0, 0);
        return frame;
    }

    bool save(const wxImage& image, const std::string& name) {
        return image.IsOk() && image.SaveFile(m_folder + "/" + name + ".png", wxBITMAP_TYPE_PNG);
    }

    bool diagramWindow() {
        KelvoDia1Frame* frame = diagram();
        if (!frame) return false;
        frame->Show();
        wxYield();
        chooseTemperature(frame, 8);
        return save(grabSettledScreen(frame, clientArea(frame)), "diagram-window");
    }

    bool diagramSuggested(bool logarithmic) {
        KelvoDia1Frame* frame = diagram();
        if (!frame) return false;
        if (logarithmic) sendMenu(frame, DiagramSuggestion::ID_LOG_CLUSTER_SIZE, true);
        frame->Show();
        return save(grabSettledScreen(frame, clientArea(frame)), logarithmic ? "diagram-log" : "diagram-suggested");
    }

    // The clusters across temperatures, with the stable ones ringed in green or not.
    bool clustersAcrossTemperatures(bool stable) {
        KelvoDia1Frame* frame = diagram();
        if (!frame) return false;
        ClusterGraphFrame* graph = frame->suggestionViews()->ShowClustersAcrossTemperatures();
        if (stable) frame->suggestionViews()->SetShowStable(true);
        // The window's own width, which shows its status bar's texts whole.
        graph->SetSize(graph->GetSize().x, 420);
        graph->Move(0, 0);
        return save(grabSettledScreen(graph, graph->GetScreenRect()),
                    stable ? "stable-clusters" : "clusters-across-temperatures");
    }

    bool mapWindow() {
        KelvoDia1Frame* frame = diagram();
        if (!frame) return false;
        frame->Show();
        wxYield();
        chooseTemperature(frame, 2);  // four clusters
        sendMenu(frame, ID_MAP_OF_POINTS);
        KelvoMapFrame* map = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* found = dynamic_cast<KelvoMapFrame*>(window)) map = found;
        if (!map) return false;
        map->SetSize(map->GetSize().x, 600);  // its own width: the status bar's texts whole
        map->Move(0, 0);
        map->Raise();
        return save(grabSettledScreen(map, map->GetScreenRect()), "map-window");
    }

    // A several-level tree, drawn whole.
    bool treeWindow() {
        const std::string path = m_scratch.write("tree.txt", tree_fixture::kHead + tree_fixture::kThreeLevels);
        auto* frame = new KelvoDia2Frame(nullptr, path);
        frame->Show();
        wxYield();
        KelvoDia2Panel* panel = frame->treeWindow();
        wxBitmap bitmap(panel->DrawingSize());
        wxMemoryDC dc(bitmap);
        panel->DrawAll(dc);
        dc.SelectObject(wxNullBitmap);
        return save(bitmap.ConvertToImage(), "tree-window");
    }

    // The main window in the middle of a run: a ladder of 25 steps on the example
    // matrix, with a hundred times the Monte Carlo steps so the run lasts while the
    // picture is taken (the ladder ends by itself after about ten temperatures), taken
    // when the gauge has reached 3. A run that ended before the picture was taken gives
    // no picture.
    bool mainWindowRunning() {
        auto* frame = new MyFrame("PXC-Clustering Tool ");
        frame->Show();
        frame->Move(0, 0);
        AnswerDialogs answers;
        answers.Register();
        answers.path = copyExample("four_groups_300.txt");
        click(frame, ID_LOAD_MATRIX);
        frame->enableOtherParams(true);
        frame->m_Tmax_text->SetValue("0.25");
        frame->m_NTsteps_text->SetValue("25");
        frame->m_MCS_text->SetValue("20000");
        frame->m_RadioButton_SPMC->SetValue(true);
        answers.path = m_scratch.file("spmc_four_groups.txt");
        click(frame, ID_SAVE_BUTTON);
        click(frame, ID_START_BUTTON);
        while (frame->m_run->running() && frame->m_Gauge->GetValue() < 3) {
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
        if (!frame->m_run->running()) return false;
        wxImage image;
        // The window server gets time to lay the frame out and paint it.
        for (int round = 0; round < 3; ++round) {
            frame->Refresh();
            settle();
            image = grabScreen(frame->GetScreenRect());
        }
        const bool saved = frame->m_run->running() && save(image, "main-window-running");
        frame->m_run->stop();
        while (frame->m_run->running()) {
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
        return saved;
    }

private:
    static void click(wxWindow* frame, int id) {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    }

    std::string m_folder;
    pxc::testing::ScratchDir m_scratch;
};

class PicturesApp : public wxApp {
public:
    bool OnInit() override {
        wxInitAllImageHandlers();
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: doc_pictures NAME FOLDER\n";
        return 2;
    }
    const std::string name = argv[1];
    const std::string folder = argv[2];
    wxApp::SetInstance(new PicturesApp);
    wxEntryStart(argc, argv);
    if (!wxTheApp->CallOnInit()) {
        wxEntryCleanup();
        return 1;
    }
    int status = 0;
    {
        Pictures pictures(folder);
        const std::map<std::string, std::function<bool()>> drawers = {
            {"diagram-window", [&] { return pictures.diagramWindow(); }},
            {"diagram-suggested", [&] { return pictures.diagramSuggested(false); }},
            {"diagram-log", [&] { return pictures.diagramSuggested(true); }},
            {"clusters-across-temperatures", [&] { return pictures.clustersAcrossTemperatures(false); }},
            {"stable-clusters", [&] { return pictures.clustersAcrossTemperatures(true); }},
            {"map-window", [&] { return pictures.mapWindow(); }},
            {"tree-window", [&] { return pictures.treeWindow(); }},
            {"main-window-running", [&] { return pictures.mainWindowRunning(); }},
        };
        const auto drawer = drawers.find(name);
        if (drawer == drawers.end()) {
            std::cerr << "doc_pictures: no picture named '" << name << "'\n";
            status = 2;
        } else if (!drawer->second()) {
            std::cerr << "doc_pictures: " << name << " could not be drawn\n";
            status = 1;
        }
        for (wxWindow* window : wxTopLevelWindows) window->Destroy();
        wxYield();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return status;
}
