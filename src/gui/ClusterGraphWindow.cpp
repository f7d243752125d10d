/*
 * Shows a cluster graph in a scrolling, zooming window and prints it with the same drawing code.
 * The panel computes the row layout once in its constructor; positions then follow from m_top,
 * ColumnWidth() and RowHeight(), so Draw, NodeAt and PictureSize agree at whatever zoom is set.
 * Mouse positions are converted from window to picture coordinates before NodeAt looks up a node,
 * which then drives the tooltip or the selection callback. The frame adds the menus and the status
 * bar and passes zoom and stable-cluster commands to the panel. The printout calls the panel's
 * Draw on the printer's device context.
 */
#include "gui/ClusterGraphWindow.h"

#include <algorithm>
#include <cmath>

#include <wx/dcclient.h>
#include <wx/menu.h>

#include "gui/FileText.h"
#include "gui/ResultWindowPlace.h"
#include "gui/WindowFit.h"

namespace {

// Picture geometry at zoom 1, in pixels.
constexpr int kLeft = 40;
constexpr int kHeader = 68;    // the title, the experiment line and the key of the rings
// Must stay larger than the strip of 18 pixels that Draw adds above the columns for the bands and
// the word "suggested", or that strip would run into the temperature labels.
constexpr int kLabelGap = 20;  // between the temperature labels and the columns' top
constexpr int kColumn = 26;
constexpr int kRow = 26;
constexpr int kBottom = 30;
constexpr double kZoomStep = 1.25;

const wxColour kSuggestedBand(205, 225, 250);
const wxColour kSelectedBand(250, 240, 190);
const wxColour kNodeColour(200, 40, 40);
const wxColour kEdgeColour(150, 150, 150);
const wxColour kStableColour(0, 150, 70);

}  // namespace

// ---------------------------------------------------------------------------
// Panel

ClusterGraphPanel::ClusterGraphPanel(wxWindow* parent, ClusterGraphContent content)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(600, 400),
                       wxHSCROLL | wxVSCROLL | wxFULL_REPAINT_ON_RESIZE, "Clusters across temperatures"),
      m_content(std::move(content)) {
    SetBackgroundColour(*wxWHITE);
    // The temperature labels stand upright between the header and the columns: the
    // columns start below the longest of them.
    const wxFont labelFont = LabelFont();
    // The labels are drawn turned by 90 degrees, so the width measured here becomes the height
    // they need. Measuring uses the same LabelFont() as Draw; with another font the reserved room
    // would not match.
    int longest = 0;
    for (const std::string& text : m_content.temperatures) {
        int width = 0, height = 0;
        GetTextExtent(fromFileText(text), &width, &height, nullptr, nullptr, &labelFont);
        longest = std::max(longest, width);
    }
    // This offset is in fixed pixels and does not change with the zoom. With a longest label of 40
    // pixels the columns start at 68 + 40 + 20 = 128.
    m_top = kHeader + longest + kLabelGap;
    if (m_content.graph != nullptr) {
        m_layout = pxc::layoutClusterGraph(*m_content.graph);
        // m_largest starts at 1 and can only grow here, so the radius formula in Draw never
        // divides by zero.
        for (const pxc::ClusterNode& node : m_content.graph->nodes()) m_largest = std::max(m_largest, node.size);
    }
    SetScrollRate(10, 10);
    // PictureSize() reads m_top and m_layout.rows, so the virtual size can be set only after both
    // are known.
    SetVirtualSize(PictureSize());
    Bind(wxEVT_PAINT, &ClusterGraphPanel::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &ClusterGraphPanel::OnLeftDown, this);
    Bind(wxEVT_MOTION, &ClusterGraphPanel::OnMotion, this);
    Bind(wxEVT_MOUSEWHEEL, &ClusterGraphPanel::OnMouseWheel, this);
}

wxFont ClusterGraphPanel::LabelFont() {
    return wxFont(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
}

// Rounding to whole pixels here, once per column, keeps all columns equally wide and lets NodeAt
// recover a column by plain division. At zoom 1.25 the width is 26 * 1.25 = 32.5, rounded to 33.
int ClusterGraphPanel::ColumnWidth() const { return std::max(2, static_cast<int>(std::lround(kColumn * m_zoom))); }
int ClusterGraphPanel::RowHeight() const { return std::max(2, static_cast<int>(std::lround(kRow * m_zoom))); }

// Width is at least 500 pixels even with few columns: 5 columns at zoom 1 need 80 + 130 = 210 and
// get 500, while 20 columns get 80 + 520 = 600. An empty layout still counts as one row.
wxSize ClusterGraphPanel::PictureSize() const {
    const int columns = static_cast<int>(m_content.temperatures.size());
    return wxSize(std::max(500, 2 * kLeft + columns * ColumnWidth()),
                  m_top + std::max(1, m_layout.rows) * RowHeight() + kBottom);
}

// Needs a graph and a valid node index; neither is checked here. At zoom 1 a node in column 3 has
// its centre at x = 40 + 3 * 26 + 13 = 131.
wxPoint ClusterGraphPanel::NodeCentre(int node) const {
    const pxc::ClusterNode& n = m_content.graph->nodes()[static_cast<std::size_t>(node)];
    return wxPoint(kLeft + static_cast<int>(n.temperature) * ColumnWidth() + ColumnWidth() / 2,
                   m_top + m_layout.row[static_cast<std::size_t>(node)] * RowHeight() + RowHeight() / 2);
}

// Finds the node by its grid cell, not by its circle, so a tiny circle can be hit anywhere in its
// cell. Points left of or above the columns are refused before the division, because integer
// division rounds toward zero and would put a point just outside into column or row 0.
int ClusterGraphPanel::NodeAt(const wxPoint& p) const {
    if (m_content.graph == nullptr || ColumnWidth() <= 0 || p.x < kLeft || p.y < m_top) return -1;
    const std::size_t column = static_cast<std::size_t>((p.x - kLeft) / ColumnWidth());
    const int row = (p.y - m_top) / RowHeight();
    if (column >= m_content.graph->temperatureCount()) return -1;
    // The nodes of one temperature have consecutive indices, so only this column's range is
    // searched for the row.
    const int first = m_content.graph->firstNode(column);
    for (int n = first; n < first + m_content.graph->nodeCount(column); ++n)
        if (m_layout.row[static_cast<std::size_t>(n)] == row) return n;
    return -1;
}

void ClusterGraphPanel::SetZoom(double zoom) {
    // The limits also catch repeated wheel steps and the fit command, both of which multiply the
    // current zoom. The virtual size has to follow the zoom, or the scrollbars would cover the old
    // picture.
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    SetVirtualSize(PictureSize());
    Refresh();
}

void ClusterGraphPanel::SetSelectedTemperature(int column) {
    m_selected = column;
    Refresh();
}

// A click on an empty cell keeps the current selection. The yellow band is moved before the
// callback runs, and the callback receives the node index, not the column.
void ClusterGraphPanel::ClickAt(const wxPoint& picturePoint) {
    const int node = NodeAt(picturePoint);
    if (node < 0) return;
    SetSelectedTemperature(static_cast<int>(m_content.graph->nodes()[static_cast<std::size_t>(node)].temperature));
    if (m_onSelect) m_onSelect(node);
}

void ClusterGraphPanel::Draw(wxDC& dc) const {
    const wxSize picture = PictureSize();
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.SetBackgroundMode(wxTRANSPARENT);
    dc.SetPen(*wxWHITE_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    // The white area is painted as a rectangle of the picture's size, since SetBackground only
    // chooses a brush and paints nothing itself.
    dc.DrawRectangle(0, 0, picture.x, picture.y);
    dc.SetTextForeground(*wxBLACK);
    dc.SetFont(wxFont(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    dc.DrawText("Clusters across temperatures (at least " + wxString::Format("%d", m_content.mins) + " points)", 10, 8);
    dc.SetFont(LabelFont());
    dc.DrawText("Experiment file: " + fromFileText(m_content.experimentPath), 10, 30);
    if (m_content.graph == nullptr) return;
    const pxc::ClusterGraph& graph = *m_content.graph;
    const int columnWidth = ColumnWidth();
    const int rowHeight = RowHeight();
    const int bottom = m_top + std::max(1, m_layout.rows) * rowHeight;

    // Bands of the suggested and the selected temperature behind everything.
    const auto band = [&](int column, const wxColour& colour) {
        // A column of -1 stands for no temperature and gets no band.
        if (column < 0) return;
        dc.SetPen(wxPen(colour));
        dc.SetBrush(wxBrush(colour));
        dc.DrawRectangle(kLeft + column * columnWidth, m_top - 18, columnWidth, bottom - m_top + 18);
    };
    band(m_content.suggested, kSuggestedBand);
    // Drawn after the blue band, so yellow wins when the selected temperature is also the
    // suggested one; the word "suggested" is written later and stays visible.
    band(m_selected, kSelectedBand);
    if (m_content.suggested >= 0) {
        dc.SetTextForeground(wxColour(0, 90, 200));
        dc.DrawText("suggested", kLeft + m_content.suggested * columnWidth, m_top - 16);
        dc.SetTextForeground(*wxBLACK);
    }

    // Temperature labels, rotated, as many as fit beside each other.
    const int textHeight = dc.GetCharHeight();
    // Rounds up the number of columns one upright label covers, with 4 pixels of space. For a text
    // height of 15, columns of 26 pixels give 44 / 26 = 1, so each is labelled; columns of 3
    // pixels give 21 / 3 = 7, so every seventh is.
    const int every = std::max(1, (textHeight + 4 + columnWidth - 1) / columnWidth);
    for (std::size_t t = 0; t < m_content.temperatures.size(); t += static_cast<std::size_t>(every)) {
        const int x = kLeft + static_cast<int>(t) * columnWidth + columnWidth / 2 - textHeight / 2;
        // Text turned by 90 degrees runs upwards from its anchor, so the labels all end level at
        // the bottom, just above the columns.
        dc.DrawRotatedText(fromFileText(m_content.temperatures[t]), x, m_top - kLabelGap, 90);
    }

    dc.SetPen(wxPen(kEdgeColour, 1));
    // Edges come before the circles, which then cover the line ends meeting at their centres. A
    // negative parent means there is no edge.
    for (std::size_t n = 0; n < graph.nodes().size(); ++n)
        if (graph.nodes()[n].parent >= 0)
            dc.DrawLine(NodeCentre(graph.nodes()[n].parent), NodeCentre(static_cast<int>(n)));

    // Circle area in proportion to the cluster size; sizes written where there is room.
    const double maxRadius = std::max(1.0, std::min(columnWidth, rowHeight) / 2.0 - 1.0);
    // Decided once for the whole picture: a column must hold four digits plus 10 pixels and a row
    // one line of text, so zooming out drops all the numbers together.
    const bool labels = columnWidth >= 2 * dc.GetTextExtent("0000").x / 2 + 10 && rowHeight >= textHeight;
    dc.SetPen(wxPen(kNodeColour));
    dc.SetBrush(wxBrush(kNodeColour));
    for (std::size_t n = 0; n < graph.nodes().size(); ++n) {
        const int size = graph.nodes()[n].size;
        // The square root makes the area, not the radius, follow the size. At zoom 1 maxRadius is
        // 12, so a cluster a quarter as large as the largest gets radius 6. Very small clusters
        // keep at least 1 pixel.
        const int radius = std::max(1, static_cast<int>(maxRadius * std::sqrt(static_cast<double>(size) / m_largest)));
        const wxPoint centre = NodeCentre(static_cast<int>(n));
        dc.DrawCircle(centre, radius);
        if (labels) dc.DrawText(wxString::Format("%d", size), centre.x + radius + 1, centre.y - textHeight);
    }
    if (!m_showStable) return;
    // The stable clusters: a green ring around each of their circles.
    dc.SetPen(wxPen(kStableColour, 2));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    for (int n : m_content.stableNodes) {
        const int size = graph.nodes()[static_cast<std::size_t>(n)].size;
        // Must remain the same formula as for the filled circles, because the ring is placed 3
        // pixels outside that radius.
        const int radius = std::max(1, static_cast<int>(maxRadius * std::sqrt(static_cast<double>(size) / m_largest)));
        dc.DrawCircle(NodeCentre(n), radius + 3);
    }
    dc.SetTextForeground(kStableColour);
    dc.DrawText("green rings: the stable clusters across temperatures", 10, 30 + textHeight + 2);
    dc.SetTextForeground(*wxBLACK);
}

void ClusterGraphPanel::SetShowStable(bool show) {
    m_showStable = show;
    Refresh();
}

void ClusterGraphPanel::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    // Shifts the device context's origin by the scroll position, so that Draw can work in picture
    // coordinates throughout.
    DoPrepareDC(dc);
    Draw(dc);
}

void ClusterGraphPanel::OnLeftDown(wxMouseEvent& event) {
    ClickAt(CalcUnscrolledPosition(event.GetPosition()));
    // Skipping lets the toolkit's own handling of the click, such as setting the focus, still take
    // place.
    event.Skip();
}

// Needs a valid node index and a graph, which a result of 0 or more from NodeAt ensures.
wxString ClusterGraphPanel::NodeTip(int node) const {
    const std::vector<pxc::ClusterNode>& nodes = m_content.graph->nodes();
    const pxc::ClusterNode& n = nodes[static_cast<std::size_t>(node)];
    const auto temperature = [this](std::size_t column) {
        return column < m_content.temperatures.size() ? fromFileText(m_content.temperatures[column]) : wxString("?");
    };
    wxString tip = wxString::Format("T = %s: a cluster of %d points", temperature(n.temperature), n.size);
    if (n.parent < 0) return tip + "\nno cluster at the previous temperature holds most of its points";
    const pxc::ClusterNode& parent = nodes[static_cast<std::size_t>(n.parent)];
    return tip + wxString::Format("\nfrom the cluster of %d points at T = %s (%d points shared)", parent.size,
                                  temperature(parent.temperature), n.shared);
}

void ClusterGraphPanel::OnMotion(wxMouseEvent& event) {
    const int node = NodeAt(CalcUnscrolledPosition(event.GetPosition()));
    // The tooltip is touched only when the pointer enters another node or leaves one, not on each
    // movement within the same cell.
    if (node != m_tipNode) {
        m_tipNode = node;
        if (node < 0) UnsetToolTip();
        else SetToolTip(NodeTip(node));
    }
    event.Skip();
}

void ClusterGraphPanel::OnMouseWheel(wxMouseEvent& event) {
    // Ctrl + wheel zooms; the wheel alone scrolls.
    if (!event.ControlDown()) {
        event.Skip();
        return;
    }
    SetZoom(event.GetWheelRotation() > 0 ? m_zoom * kZoomStep : m_zoom / kZoomStep);
}

// ---------------------------------------------------------------------------
// Frame

const char* const kClusterGraphKey =
    "Circle area: cluster size. Blue: suggested T; yellow: T chosen. Point at a circle for more.";

ClusterGraphFrame::ClusterGraphFrame(wxWindow* parent, ClusterGraphContent content)
    : wxFrame(parent, wxID_ANY, "Clusters across temperatures", wxDefaultPosition, wxSize(700, 500)) {
    auto* file = new wxMenu;
    file->Append(ID_GRAPH_PRINT_PREVIEW, "Print Pre&view...");
    file->Append(ID_GRAPH_PRINT, "&Print...");
    file->AppendSeparator();
    file->Append(ID_GRAPH_QUIT, "&Close\tCtrl-W");
    auto* view = new wxMenu;
    view->Append(ID_GRAPH_ZOOM_IN, "Zoom &in\tCtrl-+");
    view->Append(ID_GRAPH_ZOOM_OUT, "Zoom &out\tCtrl--");
    view->Append(ID_GRAPH_ZOOM_FIT, "&Fit the window");
    view->AppendSeparator();
    view->AppendCheckItem(ID_GRAPH_STABLE, "&Stable clusters across temperatures");
    auto* bar = new wxMenuBar;
    bar->Append(file, "&File");
    bar->Append(view, "&View");
    SetMenuBar(bar);
    // The experiment's file as in the other result windows, then the key to the picture.
    CreateStatusBar(2);
    ShowExperimentName(this, content.experimentPath, 0);
    SetStatusText(kClusterGraphKey, 1);
    // Reads back the text that ShowExperimentName put in the first field, so it has to follow that
    // call.
    FitStatusFields(this, {GetStatusBar()->GetStatusText(0), kClusterGraphKey});
    // The content is moved into the panel here; its experiment path must be read before this line.
    m_panel = new ClusterGraphPanel(this, std::move(content));
    // Printed on the toolkit's default settings, each print afresh; its outcome is not reported.
    PrintSetup print;
    print.makePrintout = [panel = m_panel](const wxString& title) { return new ClusterGraphPrintout(panel, title); };
    print.titles = {ClusterGraphPrintout::kTitle, ClusterGraphPrintout::kTitle, "Clusters across temperatures",
                    "Previewing"};
    m_printing = std::make_unique<WindowPrinting>(this, std::move(print));
    m_printing->BindCommands(*this, ID_GRAPH_PRINT_PREVIEW, ID_GRAPH_PRINT);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(true); }, ID_GRAPH_QUIT);
    // One handler serves the whole range of identifiers from zoom in to fit, so these three must
    // stay consecutive in the enum.
    Bind(wxEVT_MENU, &ClusterGraphFrame::OnZoom, this, ID_GRAPH_ZOOM_IN, ID_GRAPH_ZOOM_FIT);
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
        ShowStable(event.IsChecked());
        // The callback is called from the menu handler and not from ShowStable, so code that calls
        // ShowStable to keep windows in step does not trigger it again.
        if (m_onShowStable) m_onShowStable(event.IsChecked());
    }, ID_GRAPH_STABLE);
}

void ClusterGraphFrame::ShowStable(bool show) {
    m_panel->SetShowStable(show);
    wxMenuItem* item = GetMenuBar()->FindItem(ID_GRAPH_STABLE);
    if (item != nullptr) item->Check(show);
}

void ClusterGraphFrame::OnZoom(wxCommandEvent& event) {
    if (event.GetId() == ID_GRAPH_ZOOM_IN) {
        m_panel->SetZoom(m_panel->Zoom() * kZoomStep);
    } else if (event.GetId() == ID_GRAPH_ZOOM_OUT) {
        m_panel->SetZoom(m_panel->Zoom() / kZoomStep);
    } else {
        // The zoom at which the whole picture fits the window's width and height.
        const wxSize client = m_panel->GetClientSize();
        const wxSize picture = m_panel->PictureSize();
        const double fit = std::min(static_cast<double>(client.x) / picture.x, static_cast<double>(client.y) / picture.y);
        // The ratio is relative to the picture at its current zoom, hence the multiplication: at
        // zoom 2, a picture twice the window's size gives 0.5 and asks for zoom 1.
        m_panel->SetZoom(m_panel->Zoom() * fit);
    }
}

// ---------------------------------------------------------------------------
// Printout

ClusterGraphPrintout::ClusterGraphPrintout(const ClusterGraphPanel* panel, const wxString& title)
    : wxPrintout(title), m_panel(panel) {}

void ClusterGraphPrintout::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) {
    *minPage = *maxPage = *selPageFrom = *selPageTo = 1;
}

bool ClusterGraphPrintout::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    if (dc == nullptr || page != 1) return false;
    // Sets the scale and origin of the printer's context, so it must precede Draw. PictureSize and
    // Draw use the same current zoom, which keeps the scaled picture within the page.
    FitThisSizeToPage(m_panel->PictureSize());
    m_panel->Draw(*dc);
    return true;
}
