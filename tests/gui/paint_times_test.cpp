// Not a test of speed: a harness that prints how long the result windows of a large run
// take to open and to paint, for the figures in docs/performance.md. It runs only when
// PXC_PAINT_EXPERIMENT names a superparamagnetic experiment with results, e.g. one of
// bench/large_graph.sh:
//   PXC_PAINT_EXPERIMENT=/tmp/pxc-large.X/groups_100000_spmc.txt
//       xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/gui_paint_times
// (one command line).
// and asserts nothing of the times it prints. PXC_PAINT_SYNTHETIC=N (e.g. 1000000) times
// the same windows on made-up results of N points instead: a run whose highest
// temperature holds N clusters of one point, and a map of N points in five groups.
#include <gtest/gtest.h>

#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/stopwatch.h>

#include "gui/ClusterGraphWindow.h"
#include "gui/DiagramSuggestion.h"
#include "gui/KelvoDataSet.h"
#include "gui/KelvoDiagram1.h"
#include "gui/MapLayers.h"
#include "gui/MapOfPoints.h"
#include "gui/MapWindow.h"
#include "gui/diagram_fixture.h"
#include "plot/mathplot.h"
#include "support/many_clusters.h"

namespace {

using namespace diagram_fixture;

// Milliseconds of the fastest of three runs of `step` (the first may fill caches).
long fastest(const std::function<void()>& step) {
    long best = -1;
    for (int i = 0; i < 3; ++i) {
        wxStopWatch watch;
        step();
        const long took = watch.Time();
        if (best < 0 || took < best) best = took;
    }
    return best;
}

void report(const char* what, long milliseconds) { std::printf("%-52s %8ld ms\n", what, milliseconds); }

class PaintTimes : public DiagramTest {};

TEST_F(PaintTimes, ResultWindowsOfALargeRun) {
    const char* experiment = std::getenv("PXC_PAINT_EXPERIMENT");
    if (experiment == nullptr || *experiment == '\0') GTEST_SKIP() << "PXC_PAINT_EXPERIMENT not set";

    wxStopWatch opening;
    KelvoDia1Frame* diagram = openWindow(experiment);
    report("diagram window: read the records and open", opening.Time());
    const pxc::ClusterSizeData& data = diagram->dataSet()->data();
    std::printf("%zu points, %zu temperatures, %zu size lines, %zu distinct dots\n", data.labels().size(),
                data.temperatures().size(), data.points().size(), data.spots().size());
    diagram->SetClientSize(900, 700);
    wxYield();
    mpWindow* plot = diagram->plotWindow();
    report("diagram: one paint (linear sizes)", fastest([&] { plot->RenderBitmap(plot->GetClientSize()); }));
    diagram->suggestionViews()->SetLogarithmic(true);
    report("diagram: one paint (log sizes)", fastest([&] { plot->RenderBitmap(plot->GetClientSize()); }));

    wxStopWatch graphOpening;
    ClusterGraphFrame* graph = diagram->suggestionViews()->ShowClustersAcrossTemperatures();
    wxYield();
    report("clusters across temperatures: open", graphOpening.Time());
    ClusterGraphPanel* panel = graph->panel();
    const wxSize picture = panel->PictureSize();
    std::printf("clusters across temperatures: picture %d x %d pixels\n", picture.x, picture.y);
    report("clusters across temperatures: one paint of the window", fastest([&] {
               panel->Refresh();
               panel->Update();
           }));

    wxStopWatch mapOpening;
    sendMenu(diagram, ID_MAP_OF_POINTS);
    report("map of the points: compute and open", mapOpening.Time());
    for (wxWindow* window : wxTopLevelWindows) {
        auto* map = dynamic_cast<KelvoMapFrame*>(window);
        if (map == nullptr) continue;
        map->SetClientSize(700, 600);
        wxYield();
        mpWindow* mapPlot = map->plotWindow();
        report("map of the points: one paint", fastest([&] { mapPlot->RenderBitmap(mapPlot->GetClientSize()); }));
        wxStopWatch hover;
        map->DescribePointAt(wxPoint(300, 300));
        report("map of the points: the point under the mouse", hover.Time());
    }
}

TEST_F(PaintTimes, MadeUpResultsOfManyPoints) {
    const char* synthetic = std::getenv("PXC_PAINT_SYNTHETIC");
    if (synthetic == nullptr || std::atoi(synthetic) < 2) GTEST_SKIP() << "PXC_PAINT_SYNTHETIC not set";
    const int n = std::atoi(synthetic);

    const std::string path = writeExperiment("many.txt", experimentText(pxc::testing::manyClusterRecords(n)));
    wxStopWatch opening;
    KelvoDia1Frame* diagram = openWindow(path);
    report("diagram window: read the records and open", opening.Time());
    std::printf("%zu size lines, %zu distinct dots\n", diagram->dataSet()->data().points().size(),
                diagram->dataSet()->data().spots().size());
    diagram->SetClientSize(900, 700);
    wxYield();
    mpWindow* plot = diagram->plotWindow();
    report("diagram: one paint (linear sizes)", fastest([&] { plot->RenderBitmap(plot->GetClientSize()); }));

    KelvoMapFrame::Content content;
    content.map.x.resize(n);
    content.map.y.resize(n);
    std::vector<long long> clusters(n);
    for (int i = 0; i < n; ++i) {
        const double angle = 0.7 * i;
        const double radius = 3.0 * (i % 1009) / 1009;
        content.map.x[i] = 20.0 * (i % 5) + radius * std::cos(angle);
        content.map.y[i] = 7.0 * (i % 3) + radius * std::sin(angle);
        clusters[i] = 1 + i % 5;
    }
    wxStopWatch mapOpening;
    auto* map = new KelvoMapFrame(std::move(content));
    map->Show();
    map->SetClientSize(700, 600);
    wxYield();
    map->ShowClusters(clusters, "five groups");
    report("map of the points: open and colour", mapOpening.Time());
    mpWindow* mapPlot = map->plotWindow();
    report("map of the points: one paint", fastest([&] { mapPlot->RenderBitmap(mapPlot->GetClientSize()); }));
    wxStopWatch hover;
    map->DescribePointAt(wxPoint(300, 300));
    report("map of the points: the point under the mouse", hover.Time());
    map->Destroy();
}

}  // namespace
