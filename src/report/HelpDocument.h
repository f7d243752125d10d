#pragma once
// The help document: a small subset of Markdown (headings, paragraphs, bullet and
// numbered lists, code blocks, tables, pictures on a line of their own: ![text](file.png))
// laid out as an A4 PDF with the core fonts.
#include <string>

namespace pxc {

// Lays out `markdown` and writes it to `pdfPath`; pictures are found relative to
// `pictureFolder`. False with a clear `error` when a picture cannot be read or the file
// cannot be written.
bool writeHelpDocument(const std::string& markdown, const std::string& pdfPath, std::string& error,
                       const std::string& pictureFolder = ".");

}  // namespace pxc
