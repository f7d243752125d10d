#pragma once
// The help document: a small subset of Markdown (headings, paragraphs, bullet and
// numbered lists, code blocks, tables) laid out as an A4 PDF with the core fonts.
#include <string>

namespace pxc {

// Lays out `markdown` and writes it to `pdfPath`. False with a clear `error` when the
// file cannot be written.
bool writeHelpDocument(const std::string& markdown, const std::string& pdfPath, std::string& error);

}  // namespace pxc
