#include "gui/MapWindow.h"

#include <wx/menu.h>
#include <wx/sizer.h>

#include "files/MapClusters.h"
#include "gui/MapLayers.h"
#include "gui/FileText.h"
#include "gui/PlotAxes.h"
#include "gui/ResultWindowPlace.h"
#include "gui/WindowFit.h"
#include "gui/WindowPrinting.h"
#include "plot/mathplot.h"

namespace {

constexpr int kHoverRadius = 6;  // pixels between the mouse and a point it names

}  // namespace

KelvoMapFrame::KelvoMapFrame(Content content)
    : wxFrame(nullptr, wxID_ANY, "Map of the points", wxDefaultPosition, wxSize(640, 600)),
      m_content(std::move(content)) {
    BuildMenus();
    CreateStatusBar(2);
    ShowExperimentName(this, m_content.experimentPath, 0);
    SetStatusText(m_content.notice, 1);
    FitStatusTexts();

    m_plot = new mpWindow(this, wxID_ANY, wxDefaultPosition, wxSize(400, 400), wxSUNKEN_BORDER);
    const PlotAxes axes = addPlotAxes(m_plot, {"x", "y", 10});
    m_scaleX = axes.x;
    m_scaleY = axes.y;
    m_plot->SetMargins(10, 10, 40, 70);
    m_points = new MapPointsLayer(m_content.map.x, m_content.map.y);
    m_legend = new MapLegendLayer;
    m_plot->AddLayer(m_points);
    m_plot->AddLayer(m_legend);
    // Distances are the picture: one unit is as long across as up.
    m_plot->LockAspect(true);
    m_plot->EnableDoubleBuffer(true);
    m_plot->Bind(wxEVT_MOTION, &KelvoMapFrame::OnMotion, this);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_plot, 1, wxEXPAND);
    SetSizer(sizer);
    ShowClusters({}, "No clusters chosen");
    m_plot->Fit();
    BuildPrinting();
}

void KelvoMapFrame::FitStatusTexts() {
    // The first field names the experiment, or the point under the mouse in the room of
    // its longest text; the second holds the share; the window grows (within the screen)
    // until both are shown whole.
    wxStatusBar* bar = GetStatusBar();
    const wxString longestPoint = "Point 00000, cluster 00000, x = -0.00000e-00, y = -0.00000e-00";
    const wxString name = fromFileText(ExperimentNameText(m_content.experimentPath));
    const wxString& first = bar->GetTextExtent(name).x > bar->GetTextExtent(longestPoint).x ? name : longestPoint;
    FitStatusFields(this, {first, m_content.notice});
}

void KelvoMapFrame::BuildMenus() {
    auto* fileMenu = new wxMenu;
    fileMenu->Append(ID_PRINT_PREVIEW, "Print Pre&view...");
    fileMenu->Append(ID_PRINT, "&Print...");
    fileMenu->Append(ID_SAVE_SCREENSHOT, "Save screenshot");
    fileMenu->AppendSeparator();
    fileMenu->Append(ID_CLOSE, "&Close\tCtrl-W");
    auto* viewMenu = new wxMenu;
    viewMenu->Append(mpID_FIT, "&Fit bounding box", "Set plot view to show all items");
    viewMenu->Append(mpID_ZOOM_IN, "Zoom in", "Zoom in plot view.");
    viewMenu->Append(mpID_ZOOM_OUT, "Zoom out", "Zoom out plot view.");
    auto* menuBar = new wxMenuBar;
    menuBar->Append(fileMenu, "&File");
    menuBar->Append(viewMenu, "&View");
    SetMenuBar(menuBar);

    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(true); }, ID_CLOSE);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { m_plot->Fit(); }, mpID_FIT);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { m_plot->ZoomIn(); }, mpID_ZOOM_IN);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { m_plot->ZoomOut(); }, mpID_ZOOM_OUT);
}

void KelvoMapFrame::BuildPrinting() {
    // Printed in landscape, no printer choice kept; the screenshot shows the map at
    // its size on the screen and asks before replacing a file.
    PrintSetup print = PlotPrintSetup(m_plot, m_content.experimentPath);
    print.titles = {"Map of the points", "Map of the points", "Print Map"};
    ScreenshotSetup screenshot;
    screenshot.plot = m_plot;
    screenshot.size = [plot = m_plot] { return plot->GetClientSize(); };
    screenshot.wildcard = "PNG image (*.png)|*.png|JPEG image (*.jpg)|*.jpeg;*.jpg|BMP image (*.bmp)|*.bmp";
    screenshot.askBeforeReplacing = true;
    screenshot.experimentPath = m_content.experimentPath;
    m_printing = std::make_unique<WindowPrinting>(this, std::move(print), std::move(screenshot));
    m_printing->BindCommands(*this, ID_PRINT_PREVIEW, ID_PRINT, ID_SAVE_SCREENSHOT);
}

void KelvoMapFrame::ShowClusters(const std::vector<long long>& clusterOfPoint, const wxString& caption) {
    std::vector<long long> clusters = clusterOfPoint;
    clusters.resize(m_content.map.x.size(), 0);
    const pxc::MapClusters grouped = pxc::groupForMap(clusters, m_content.mins);
    m_points->SetClusters(grouped);
    m_legend->SetContent(caption, grouped, m_content.mins);
    m_plot->UpdateAll();
}

wxString KelvoMapFrame::DescribePointAt(const wxPoint& pixel) const {
    const int point = m_points->PointNear(*m_plot, pixel, kHoverRadius);
    if (point < 0) return wxEmptyString;
    const auto& clusters = m_points->Clusters().clusterOfPoint;
    const long long cluster = point < static_cast<int>(clusters.size()) ? clusters[point] : 0;
    wxString text = wxString::Format("Point %d, ", point + 1);
    text += cluster != 0 ? wxString::Format("cluster %lld", cluster) : wxString("no cluster");
    text += wxString::Format(", x = %g, y = %g", m_points->X(point), m_points->Y(point));
    return text;
}

void KelvoMapFrame::OnMotion(wxMouseEvent& event) {
    // Away from the points the field names the experiment again.
    const wxString point = DescribePointAt(event.GetPosition());
    if (point.empty()) ShowExperimentName(this, m_content.experimentPath, 0);
    else SetStatusText(point, 0);
    event.Skip();  // the plot window follows the mouse too (dragging, info boxes)
}
