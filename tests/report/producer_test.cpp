// Every PDF the program writes names the program and its version as its producer.
#include <gtest/gtest.h>

#include "pxc_config.h"
#include "report/PdfDocument.h"
#include "report/report_fixture.h"

namespace pxc {
namespace {

TEST(PdfProducer, NamesTheProgramAndItsVersion) {
    testing::ScratchDir dir;
    PdfDocument doc;
    doc.SetFont("Arial", "", 10);
    doc.Cell(40, 5, "x");
    ASSERT_TRUE(doc.SaveAsFile(dir / "p.pdf"));
    const auto info = testing::runCommand("pdfinfo " + testing::quoted(dir / "p.pdf"), false);
    ASSERT_EQ(info.status, 0);
    EXPECT_NE(info.output.find("Producer:        PXC-Clustering Tool " PXC_VERSION "\n"),
              std::string::npos)
        << info.output;
}

}  // namespace
}  // namespace pxc
