#include "view/exit_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

TavixParseExitFunction ParseExit = nullptr;
const void* ExitAnchor = nullptr;

namespace {

void* ModuleHandle = nullptr;

} // namespace

void resetExitModule()
{
  ParseExit = nullptr;
  ExitAnchor = nullptr;
  if (ModuleHandle != nullptr)
    dlclose(ModuleHandle);
  ModuleHandle = nullptr;
}

std::string programFolder()
{
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0)
    return {};
  const std::string program(path, static_cast<size_t>(length));
  const size_t slash = program.rfind('/');
  if (slash == std::string::npos)
    return {};
  return slash == 0 ? std::string("/") : program.substr(0, slash);
}

bool loadExitModuleFrom(const std::string& path)
{
  resetExitModule();
  // RTLD_LOCAL: the module's own symbols stay its own and cannot stand in for the program's.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr)
    return false;
  // A module built against another argument layout would read our records wrongly: one that does
  // not say which layout it was built for is not trusted either.
  const auto* layout = static_cast<const uint32_t*>(dlsym(handle, TAVIX_EXIT_LAYOUT_NAME));
  auto* entry = reinterpret_cast<TavixParseExitFunction>(dlsym(handle, TAVIX_EXIT_ENTRY_NAME));
  if (layout == nullptr || *layout != TAVIX_EXIT_LAYOUT_VERSION || entry == nullptr) {
    dlclose(handle);
    return false;
  }
  ModuleHandle = handle;
  ParseExit = entry;
  return true;
}

bool loadExitModule(const std::string& folder, const void* anchor)
{
  resetExitModule();
  const std::string own = folder.empty() ? programFolder() : folder;
  bool loaded = false;
  bool found = false;
  if (!own.empty()) {
    const std::string path = (own.back() == '/' ? own : own + "/") + TAVIX_EXIT_MODULE_NAME;
    found = access(path.c_str(), F_OK) == 0;
    if (found)
      loaded = loadExitModuleFrom(path);
  }
  // A bare name goes through LD_LIBRARY_PATH and the system folders; "." is never added here.
  if (!found)
    loaded = loadExitModuleFrom(TAVIX_EXIT_MODULE_NAME);
  if (loaded)
    ExitAnchor = anchor;
  return loaded;
}
