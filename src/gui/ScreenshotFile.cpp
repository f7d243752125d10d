/*
 * Checks the target first, then draws and encodes the picture in memory, and only then replaces
 * the file. A picture that cannot be encoded therefore leaves an existing file as it was.
 * Whichever step fails, the user gets one message box and the caller gets false.
 */
#include "gui/ScreenshotFile.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/mstream.h>

#include "files/OutputTarget.h"
#include "files/ReplacingFile.h"
#include "gui/FileText.h"
#include "plot/mpWindow.h"

namespace {

// The image file's bytes; false when the image cannot be encoded in that format.
bool encodeImage(mpWindow* plot, const wxSize& size, wxBitmapType type, std::string& bytes) {
    // An empty size ends here, before a bitmap of that size is asked for.
    if (size.x < 1 || size.y < 1) return false;
    const wxImage image = plot->RenderBitmap(size, false).ConvertToImage();
    wxMemoryOutputStream stream;
    // The failure is reported once, in the message box below, not also by wx's log.
    wxLogNull quiet;
    // The log stays quiet until this function returns, so SaveFile is covered too.
    if (!image.IsOk() || !image.SaveFile(stream, type)) return false;
    // CopyTo fills a buffer that already exists, so the string gets its full length first.
    bytes.resize(stream.GetLength());
    stream.CopyTo(bytes.data(), bytes.size());
    return true;
}

}  // namespace

wxBitmapType ScreenshotImageType(const wxString& path) {
    const wxString extension = wxFileName(path).GetExt().Lower();
    if (extension == "jpeg" || extension == "jpg") return wxBITMAP_TYPE_JPEG;
    if (extension == "png") return wxBITMAP_TYPE_PNG;
    return wxBITMAP_TYPE_BMP;
}

bool SaveScreenshotFile(wxWindow* parent, mpWindow* plot, const wxString& path, const wxSize& size,
                        const std::string& experimentPath) {
    const std::string path8 = path.utf8_string();
    const pxc::OutputTarget target{path8, pxc::OutputKind::Image, true, pxc::experimentInputs(experimentPath),
                                   "choose another file"};
    const std::string refusal = pxc::outputTargetProblem(target);
    if (!refusal.empty()) {
        wxMessageBox(fromFileText(refusal), "Message", wxOK | wxCENTRE, parent);
        return false;
    }
    std::string bytes;
    // This reason stands when encoding fails, because && then skips replaceFileText, which is
    // handed the string for its own reason.
    std::string why = "the picture could not be made";
    if (encodeImage(plot, size, ScreenshotImageType(path), bytes) && pxc::replaceFileText(path8, bytes, why))
        return true;
    wxMessageBox("The screenshot could not be saved to\n" + path + "\n(" + fromFileText(why) + ")", "Message",
                 wxOK | wxCENTRE, parent);
    return false;
}
