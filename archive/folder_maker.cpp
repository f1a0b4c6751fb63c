#include "archive/folder_maker.h"

namespace tamaki {

int32_t MakeFolders(FileEnv& env, const std::string& folder) {
  if (folder.empty() || env.IsFolder(folder)) return 0;
  // Walk down from the root; a component that exists is left alone, even
  // when it is a link to a folder.
  // The root ("/", a drive or a server's share on Windows) is never made.
  size_t end = folder.find_first_not_of('/', env.RootLength(folder));
  while (end != std::string::npos && end < folder.size()) {
    end = folder.find('/', end);
    const std::string prefix = folder.substr(0, end);
    if (!env.IsFolder(prefix)) {
      const int32_t err = env.MakeFolder(prefix);
      // Someone else may have made it meanwhile.
      if (err != 0 && !env.IsFolder(prefix)) return err;
    }
    if (end != std::string::npos) end = folder.find_first_not_of('/', end);
  }
  return 0;
}

}  // namespace tamaki
