#include "ui/logic/SaveFolder.h"

#include <sys/stat.h>
#include <unistd.h>

namespace lumivar {

bool IsWritableFolder(const std::string& path) {
  struct stat info {};
  if (path.empty() || stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  return access(path.c_str(), W_OK | X_OK) == 0;
}

std::string ProposedSaveFolder(const std::string& lastSaved, const std::string& documents,
                               const std::string& home,
                               const std::function<bool(const std::string&)>& writable) {
  for (const std::string* folder : {&lastSaved, &documents, &home})
    if (!folder->empty() && writable(*folder)) return *folder;
  return {};
}

}  // namespace lumivar
