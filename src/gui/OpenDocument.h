#pragma once
// Opening a document (help.pdf, a report) with the desktop's default viewer. The
// viewer is started directly with the path as one argument, never through a shell,
// and the caller does not wait for it.
#include <functional>
#include <string>
#include <vector>

// The program and its arguments that open `path`: the desktop's opener and the path,
// made absolute so that a name starting with "-" is never read as an option.
std::vector<std::string> DocumentViewerCommand(const std::string& path);

// Starts the viewer on `path`; false when it could not be started. Either failure,
// no viewer started or the desktop's opener finding none, is shown in a message box
// that says where the file is.
bool OpenDocument(const std::string& path);

// Replaces the starter (tests record what would be opened); an empty function
// restores the desktop's viewer.
using DocumentStarter = std::function<bool(const std::vector<std::string>& argv)>;
void SetDocumentStarter(DocumentStarter starter);
