#pragma once
// The folder a save dialog starts in: the folder the user last saved into, else the user's
// documents folder, else the home folder; only a folder that exists and may be written. An
// installed program's own folder is never offered: the user cannot write there.
#include <functional>
#include <string>

namespace lumivar {

// Whether `path` is an existing folder this process may create files in.
bool IsWritableFolder(const std::string& path);

// The first of the candidates that `writable` accepts, or "" when none does (the dialog then
// starts where the platform puts it).
std::string ProposedSaveFolder(
    const std::string& lastSaved, const std::string& documents, const std::string& home,
    const std::function<bool(const std::string&)>& writable = IsWritableFolder);

}  // namespace lumivar
